# An enemy exploding, size 12 of 12.
shape blast
size 9.8
