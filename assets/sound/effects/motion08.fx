# A machine moving (falling, 8 of 11).
shape servo
peak -3
length 0.7
start 340
end 156
grind 0.54
rattle 42
high 3700
decay 0.12
