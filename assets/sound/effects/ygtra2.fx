# A guitar note at 110.0 Hz.
shape pluck
length 0.9
note 110.0
drive 14
high 4000
decay 0.5
