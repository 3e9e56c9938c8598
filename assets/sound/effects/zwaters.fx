# Water surging.
shape whoosh
length 1.4
start 80
end 50
tone 0.15
cutoff 100-1800
rise 0.4
decay 0.9
