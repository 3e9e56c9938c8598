# A sub-shot burst.
shape blast
peak -4
size 1.5
