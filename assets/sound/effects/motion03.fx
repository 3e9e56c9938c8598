# A machine moving (rising, 3 of 11).
shape servo
peak -3
length 0.45
start 96
end 215
grind 0.39
rattle 27
high 2950
decay 0.12
