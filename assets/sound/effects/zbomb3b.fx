# A bomb's second wave.
shape blast
size 6
