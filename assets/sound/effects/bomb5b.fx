# A burst bomb's after-blasts.
shape blast
size 5.5
