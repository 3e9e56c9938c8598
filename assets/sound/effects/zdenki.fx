# An electric discharge.
shape servo
length 0.6
start 120
end 110
grind 1.0
rattle 60
high 8000
decay 0.25
