# The start button: a bright confirming pair.
shape chime
peak -2
length 0.3
note1 1046
note2 1568
note3 1568
note4 2093
step 0.06
step2 0.06
step3 0.12
