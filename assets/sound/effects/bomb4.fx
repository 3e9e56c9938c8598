# A cluster bomb's blasts.
shape blast
size 7
