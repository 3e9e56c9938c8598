# A fast pass overhead.
shape whoosh
length 0.5
start 400
end 150
tone 0.2
cutoff 600-5000
rise 0.2
decay 0.3
