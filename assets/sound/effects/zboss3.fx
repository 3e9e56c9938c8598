# The boss's turret turning.
shape servo
length 0.7
start 140
end 210
grind 0.5
rattle 24
high 2200
decay 0.2
