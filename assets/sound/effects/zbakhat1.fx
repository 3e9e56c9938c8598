# A part of the boss blowing off.
shape blast
size 7
