# An explosion in the stage, size 4 of 6.
shape blast
size 4.9
