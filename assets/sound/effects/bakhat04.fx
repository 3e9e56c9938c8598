# An enemy exploding, size 4 of 12.
shape blast
size 3.4
