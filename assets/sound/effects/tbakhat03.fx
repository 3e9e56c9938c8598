# An explosion in the stage, size 3 of 6.
shape blast
size 3.6
