# A fast missile leaving.
shape whoosh
peak -4
length 0.25
start 900
end 300
tone 0.5
cutoff 800-8000
rise 0.01
decay 0.22
