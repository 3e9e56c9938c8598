# The boss's last explosion.
shape blast
size 10
