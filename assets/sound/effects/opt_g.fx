# An option taken (green).
shape chime
length 0.35
note1 880
note2 1318
note3 1318
note4 1760
step 0.07
step2 0.07
step3 0.14
