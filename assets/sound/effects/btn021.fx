# Back: a falling blip.
shape tone
peak -3
length 0.12
start 1100
end 600
edge 0.2
high 5000
decay 0.08
