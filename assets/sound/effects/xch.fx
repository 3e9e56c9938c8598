# A closed hi-hat.
shape drum
length 0.05
start 400
end 400
body 0.0
noise 1.0
low 8000
decay 0.04
