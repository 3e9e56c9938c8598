# An enemy exploding, size 10 of 12.
shape blast
size 8.2
