# A train on rails.
shape servo
length 1.6
start 70
end 66
grind 0.9
rattle 9
high 1500
decay 0.5
