# A lead synthesiser note at 1760.0 Hz.
shape lead
length 0.6
note 1760.0
note2 1770.56
high 9000
decay 0.3
