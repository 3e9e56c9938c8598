# An enemy exploding, size 3 of 12.
shape blast
size 2.6
