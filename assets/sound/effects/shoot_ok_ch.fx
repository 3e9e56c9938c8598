# A shot striking an enemy.
shape impact
peak -3
length 0.06
start 900
end 300
scrape 0.6
centre 1800
width 2o
decay 0.05
