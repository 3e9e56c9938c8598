# A button pressed.
shape tone
peak -3
length 0.05
start 1400
end 1100
edge 0.3
high 6000
decay 0.04
