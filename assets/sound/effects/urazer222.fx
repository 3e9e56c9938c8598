# A heavy laser.
shape laser
length 0.4
start 2500
end 400
start2 2560
end2 410
high 7000
decay 0.3
echo 55
