# A guitar note at 155.56 Hz.
shape pluck
length 0.9
note 155.56
drive 14
high 4000
decay 0.5
