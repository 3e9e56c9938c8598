# A wave bomb's second wave.
shape blast
size 6.5
