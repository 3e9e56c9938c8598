# The boss opening up.
shape servo
length 0.9
start 90
end 45
grind 0.8
rattle 16
high 1200
decay 0.35
