# A lead synthesiser note at 1174.66 Hz.
shape lead
length 0.6
note 1174.66
note2 1181.71
high 7048
decay 0.3
