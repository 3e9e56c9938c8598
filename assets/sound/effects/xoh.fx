# An open hi-hat.
shape drum
length 0.3
start 400
end 400
body 0.0
noise 1.0
low 7000
decay 0.25
