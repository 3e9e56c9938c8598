# The start-up done: a settled two-note chime.
shape chime
length 0.6
note1 784
note2 1046
note3 1046
note4 1568
step 0.12
step2 0.12
step3 0.24
