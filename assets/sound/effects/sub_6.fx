# A missile leaving.
shape whoosh
peak -4
length 0.35
start 300
end 900
tone 0.4
cutoff 600-5000
rise 0.02
decay 0.3
