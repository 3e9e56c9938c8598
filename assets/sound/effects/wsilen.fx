# The warning before a boss: a siren sounded three times.
shape siren
half 0.45
low 420
high 900
times 2
