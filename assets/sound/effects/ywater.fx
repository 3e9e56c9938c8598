# A splash.
shape whoosh
length 0.6
start 700
end 200
tone 0.15
cutoff 300-7000
rise 0.02
decay 0.55
