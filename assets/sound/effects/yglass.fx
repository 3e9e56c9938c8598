# Glass breaking.
shape impact
length 0.45
start 3500
end 2200
scrape 1.0
centre 5000
width 2o
decay 0.43
