# The player's craft exploding.
shape blast
size 7.5
