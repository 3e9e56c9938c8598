# A spread shot.
shape shot
peak -4
length 0.12
start 1200
end 350
hiss 0.5
low 250
high 5000
decay 0.1
