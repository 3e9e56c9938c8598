# A letter typed on the screen.
shape tone
peak -8
length 0.025
start 1800
end 1500
edge 0.6
high 6000
decay 0.02
