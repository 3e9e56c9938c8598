# A choice ticked.
shape tone
peak -3
length 0.04
start 1800
end 1800
edge 0.2
high 7000
decay 0.03
