# A machine moving (falling, 10 of 11).
shape servo
peak -3
length 0.8
start 390
end 180
grind 0.6
rattle 48
high 4000
decay 0.12
