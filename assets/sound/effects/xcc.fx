# A crash cymbal.
shape drum
length 1.2
start 400
end 400
body 0.0
noise 1.0
low 4000
decay 1.15
