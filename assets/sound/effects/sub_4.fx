# An aimed shot.
shape shot
peak -4
length 0.1
start 2600
end 1200
hiss 0.2
low 600
high 8000
decay 0.08
