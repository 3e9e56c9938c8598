# The heavy laser's echo shot.
shape laser
peak -5
length 0.3
start 2200
end 500
start2 2260
end2 515
high 6000
decay 0.25
echo 70
