# An engine running.
shape servo
length 1.5
start 55
end 60
grind 0.7
rattle 30
high 1200
decay 0.4
