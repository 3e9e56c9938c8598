# A machine moving (rising, 11 of 11).
shape servo
peak -3
length 0.85
start 192
end 415
grind 0.63
rattle 51
high 4150
decay 0.12
