# A machine moving (rising, 7 of 11).
shape servo
peak -3
length 0.65
start 144
end 315
grind 0.51
rattle 39
high 3550
decay 0.12
