# Something heavy getting under way: a great engine grinding up from a standstill.
shape servo
length 1.6
start 38
end 72
grind 1.0
rattle 11
high 1000
decay 0.6
