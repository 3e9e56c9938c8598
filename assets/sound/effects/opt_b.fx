# An option taken (blue).
shape chime
length 0.35
note1 784
note2 1174
note3 1174
note4 1568
step 0.07
step2 0.07
step3 0.14
