# A fire bomb.
shape blast
size 9
