# The stage starts: the craft lifting off.
shape whoosh
length 1.1
start 120
end 700
tone 0.5
cutoff 200-4000
rise 0.5
decay 0.5
