# The main shot (odd volleys).
shape shot
peak -6
length 0.07
start 1700
end 500
hiss 0.3
low 350
high 6000
decay 0.06
