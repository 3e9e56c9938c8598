# An enemy exploding, size 11 of 12.
shape blast
size 9.0
