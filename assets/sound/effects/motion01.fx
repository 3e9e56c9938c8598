# A machine moving (rising, 1 of 11).
shape servo
peak -3
length 0.35
start 72
end 165
grind 0.33
rattle 21
high 2650
decay 0.12
