# The options formed up.
shape chime
length 0.45
note1 659
note2 988
note3 1318
note4 1976
step 0.06
step2 0.12
step3 0.18
