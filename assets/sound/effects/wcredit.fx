# A credit: the coin chime a fifth lower.
shape chime
length 0.45
note1 1046
note2 1396
note3 1396
note4 2093
step 0.08
step2 0.08
step3 0.16
