# A drifting mine let go.
shape tone
peak -4
length 0.2
start 500
end 300
edge 0.2
high 2000
decay 0.15
