# A plasma bolt: a buzzing falling beam.
shape laser
length 0.45
start 900
end 120
start2 930
end2 125
high 3500
decay 0.35
echo 40
