# A lead synthesiser note at 783.99 Hz.
shape lead
length 0.6
note 783.99
note2 788.69
high 4704
decay 0.3
