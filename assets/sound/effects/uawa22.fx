# A bubble rising.
shape tone
length 0.18
start 300
end 1400
edge 0.1
high 3000
decay 0.1
