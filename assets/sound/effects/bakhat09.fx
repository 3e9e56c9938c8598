# An enemy exploding, size 9 of 12.
shape blast
size 7.4
