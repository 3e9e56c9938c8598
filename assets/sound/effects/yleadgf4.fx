# A lead synthesiser note at 349.23 Hz.
shape lead
length 0.6
note 349.23
note2 351.33
high 2095
decay 0.3
