# The boss roaring with steam.
shape whoosh
length 1.3
start 60
end 40
tone 0.3
cutoff 200-3000
rise 0.1
decay 0.8
