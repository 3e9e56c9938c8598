# A blast of air.
shape whoosh
length 0.7
start 100
end 60
tone 0.1
cutoff 150-6000
rise 0.05
decay 0.6
