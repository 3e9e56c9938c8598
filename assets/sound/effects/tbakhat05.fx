# An explosion in the stage, size 5 of 6.
shape blast
size 6.2
