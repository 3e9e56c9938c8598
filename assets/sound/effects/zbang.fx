# A sharp bang.
shape blast
size 3
