# An enemy exploding, size 1 of 12.
shape blast
size 1.0
