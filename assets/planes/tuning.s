# Tuning the constants table takes from the planes: the three charge steps of each plane, K(8), K(9)
# and K(10) (ConstTbl words 8 + 3 (C - 1) + L - 1). Charge level 1 is 6 steps of the first, level 2 ten
# more of the second, level 3 eighteen more of the third; a plane earns three quarters of the damage it
# deals. planes.s includes it; the constants table reads the names.

const tune.charge.step.1.1 = 12       # Ember: level 3 at 536
const tune.charge.step.1.2 = 14
const tune.charge.step.1.3 = 18
const tune.charge.step.2.1 = 10       # Quill: quick to charge, its charge held rather than thrown
const tune.charge.step.2.2 = 12
const tune.charge.step.2.3 = 16
const tune.charge.step.3.1 = 14       # Anvil: slow to charge, heavy orbs
const tune.charge.step.3.2 = 16
const tune.charge.step.3.3 = 20
const tune.charge.step.4.1 = 12       # Loom
const tune.charge.step.4.2 = 14
const tune.charge.step.4.3 = 18
const tune.charge.step.5.1 = 12       # Drift: its third level lets the bomb go too
const tune.charge.step.5.2 = 15
const tune.charge.step.5.3 = 20
const tune.charge.step.6.1 = 11       # Bellows
const tune.charge.step.6.2 = 13
const tune.charge.step.6.3 = 17

