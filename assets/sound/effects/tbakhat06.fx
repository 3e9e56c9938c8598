# An explosion in the stage, size 6 of 6.
shape blast
size 7.5
