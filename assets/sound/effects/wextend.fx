# An extra craft: a climbing fanfare.
shape chime
length 0.8
note1 784
note2 1046
note3 1318
note4 1568
step 0.11
step2 0.22
step3 0.33
