# A thin laser.
shape laser
length 0.25
start 4000
end 1200
start2 4100
end2 1230
high 9000
decay 0.2
echo 30
