# A bomb's last blasts.
shape blast
size 4
