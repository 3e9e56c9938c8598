# An enemy exploding, size 5 of 12.
shape blast
size 4.2
