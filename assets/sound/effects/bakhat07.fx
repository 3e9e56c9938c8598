# An enemy exploding, size 7 of 12.
shape blast
size 5.8
