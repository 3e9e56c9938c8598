# A second option taken.
shape chime
length 0.35
note1 988
note2 1480
note3 1480
note4 1976
step 0.07
step2 0.07
step3 0.14
