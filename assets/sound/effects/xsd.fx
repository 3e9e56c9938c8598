# A snare drum.
shape drum
length 0.22
start 220
end 160
body 0.6
noise 0.8
low 120
decay 0.2
