# A heavy bomb going off.
shape blast
size 8.5
