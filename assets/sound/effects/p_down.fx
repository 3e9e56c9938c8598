# Power lost: a falling glide.
shape tone
length 0.45
start 900
end 200
edge 0.5
high 3000
decay 0.3
