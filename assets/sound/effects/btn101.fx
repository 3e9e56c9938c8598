# A picture opened: a soft lift.
shape tone
peak -3
length 0.12
start 700
end 1200
edge 0.2
high 5000
decay 0.08
