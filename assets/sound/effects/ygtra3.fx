# A guitar note at 220.0 Hz.
shape pluck
length 0.9
note 220.0
drive 14
high 4000
decay 0.5
