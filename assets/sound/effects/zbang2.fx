# A deeper bang.
shape blast
size 4.5
