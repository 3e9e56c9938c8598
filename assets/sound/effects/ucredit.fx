# A coin going in: two bright bell notes.
shape chime
length 0.45
note1 1568
note2 2093
note3 2093
note4 3136
step 0.08
step2 0.08
step3 0.16
