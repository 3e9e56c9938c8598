# An explosion in the stage, size 1 of 6.
shape blast
size 1.0
