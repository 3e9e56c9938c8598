# A machine moving (falling, 2 of 11).
shape servo
peak -3
length 0.4
start 190
end 84
grind 0.36
rattle 24
high 2800
decay 0.12
