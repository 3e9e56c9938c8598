# A guitar note at 261.63 Hz.
shape pluck
length 0.9
note 261.63
drive 14
high 4000
decay 0.5
