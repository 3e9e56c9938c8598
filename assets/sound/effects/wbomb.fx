# A bomb taken: a low ringing pair.
shape chime
length 0.5
note1 392
note2 587
note3 784
note4 784
step 0.08
step2 0.16
step3 0.16
