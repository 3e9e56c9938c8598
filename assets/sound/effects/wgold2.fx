# Gold taken at its best moment: a fuller shine.
shape chime
length 0.5
note1 1760
note2 2217
note3 2637
note4 3520
step 0.05
step2 0.1
step3 0.15
