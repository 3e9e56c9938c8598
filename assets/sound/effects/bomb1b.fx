# A bomb's rolling after-blasts.
shape blast
size 6
