# A homing shot leaving.
shape whoosh
peak -4
length 0.3
start 600
end 1500
tone 0.6
cutoff 1000-6000
rise 0.03
decay 0.25
