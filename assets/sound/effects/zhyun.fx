# Something large sweeping by.
shape whoosh
length 0.9
start 200
end 90
tone 0.4
cutoff 300-2500
rise 0.4
decay 0.5
