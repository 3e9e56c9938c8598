# A wave bomb.
shape blast
size 9.5
