# A guitar note at 174.61 Hz.
shape pluck
length 0.9
note 174.61
drive 14
high 4000
decay 0.5
