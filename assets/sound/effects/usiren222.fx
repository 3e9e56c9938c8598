# The stage-start alarm: one wail.
shape siren
half 0.35
low 550
high 1000
times 0
