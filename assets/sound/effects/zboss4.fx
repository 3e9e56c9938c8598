# The boss's arm swinging.
shape whoosh
length 0.8
start 90
end 60
tone 0.6
cutoff 150-2000
rise 0.3
decay 0.4
