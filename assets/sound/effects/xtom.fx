# A tom.
shape drum
length 0.35
start 190
end 95
body 1.0
noise 0.08
low 40
decay 0.3
