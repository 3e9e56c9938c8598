# A machine moving (rising, 5 of 11).
shape servo
peak -3
length 0.55
start 120
end 265
grind 0.45
rattle 33
high 3250
decay 0.12
