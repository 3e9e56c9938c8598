# An enemy exploding, size 2 of 12.
shape blast
size 1.8
