# A guitar note at 82.41 Hz.
shape pluck
length 0.9
note 82.41
drive 14
high 4000
decay 0.5
