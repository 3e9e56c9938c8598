# The boss breaking apart.
shape blast
size 8.5
