# The machine starting: a soft rising chime.
shape chime
length 0.6
note1 523
note2 784
note3 1046
note4 1568
step 0.1
step2 0.2
step3 0.3
