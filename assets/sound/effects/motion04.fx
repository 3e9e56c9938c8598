# A machine moving (falling, 4 of 11).
shape servo
peak -3
length 0.5
start 240
end 108
grind 0.42
rattle 30
high 3100
decay 0.12
