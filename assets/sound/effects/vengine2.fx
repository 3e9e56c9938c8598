# An engine winding up.
shape servo
length 1.5
start 50
end 140
grind 0.6
rattle 35
high 1800
decay 0.3
