# The boss's ray charging and firing.
shape laser
length 1.2
start 150
end 2400
start2 155
end2 2480
high 6000
decay 0.4
echo 90
