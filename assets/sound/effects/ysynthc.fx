# A lead synthesiser note at 261.63 Hz.
shape lead
length 0.6
note 261.63
note2 263.2
high 1570
decay 0.3
