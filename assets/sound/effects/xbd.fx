# A bass drum.
shape drum
length 0.3
start 140
end 42
body 1.0
noise 0.05
low 20
decay 0.25
