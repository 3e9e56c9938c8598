# A lead synthesiser note at 523.25 Hz.
shape lead
length 0.6
note 523.25
note2 526.39
high 3140
decay 0.3
