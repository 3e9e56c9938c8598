# A catapult launching.
shape whoosh
length 0.7
start 150
end 900
tone 0.6
cutoff 300-6000
rise 0.05
decay 0.5
