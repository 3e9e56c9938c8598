# An enemy exploding, size 6 of 12.
shape blast
size 5.0
