# A bomb going off.
shape blast
size 8
