# A slower pass overhead.
shape whoosh
length 0.8
start 300
end 100
tone 0.2
cutoff 400-3500
rise 0.35
decay 0.45
