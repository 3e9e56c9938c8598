# A power-up taken: a quick rising run.
shape chime
length 0.4
note1 659
note2 880
note3 1109
note4 1318
step 0.05
step2 0.1
step3 0.15
