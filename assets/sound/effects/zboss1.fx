# The boss stirring: a deep grinding.
shape servo
length 1.2
start 40
end 70
grind 1.0
rattle 12
high 900
decay 0.4
