# A guitar note at 349.23 Hz.
shape pluck
length 0.9
note 349.23
drive 14
high 4000
decay 0.5
