# A shot glancing off armour.
shape impact
peak -3
length 0.05
start 2800
end 2400
scrape 0.3
centre 3200
width 1.5o
decay 0.045
