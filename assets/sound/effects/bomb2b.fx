# A heavy bomb's after-blasts.
shape blast
size 5
