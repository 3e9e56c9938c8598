# An enemy exploding, size 8 of 12.
shape blast
size 6.6
