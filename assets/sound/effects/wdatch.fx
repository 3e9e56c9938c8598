# The player's craft struck.
shape impact
length 0.3
start 300
end 80
scrape 0.8
centre 700
width 2.5o
decay 0.28
