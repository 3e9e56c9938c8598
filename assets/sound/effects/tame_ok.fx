# The charge full: a bright ringing chord.
shape chime
length 0.7
note1 1174
note2 1480
note3 1760
note4 2349
step 0.04
step2 0.08
step3 0.12
