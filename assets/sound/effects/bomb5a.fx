# A burst bomb.
shape blast
size 8
