# A wave bomb's ripples.
shape blast
size 4.5
