# A machine moving (rising, 9 of 11).
shape servo
peak -3
length 0.75
start 168
end 365
grind 0.57
rattle 45
high 3850
decay 0.12
