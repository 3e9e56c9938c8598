# A charge level reached: a quick rising blip.
shape tone
length 0.16
start 700
end 1400
edge 0.4
high 5000
decay 0.08
