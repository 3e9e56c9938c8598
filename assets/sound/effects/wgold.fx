# Gold taken.
shape chime
length 0.35
note1 1760
note2 2637
note3 2637
note4 3520
step 0.06
step2 0.06
step3 0.12
