# The main shot (even volleys), a shade lower.
shape shot
peak -6
length 0.07
start 1500
end 450
hiss 0.3
low 350
high 6000
decay 0.06
