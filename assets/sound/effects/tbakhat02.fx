# An explosion in the stage, size 2 of 6.
shape blast
size 2.3
