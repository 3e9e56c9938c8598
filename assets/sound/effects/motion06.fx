# A machine moving (falling, 6 of 11).
shape servo
peak -3
length 0.6
start 290
end 132
grind 0.48
rattle 36
high 3400
decay 0.12
