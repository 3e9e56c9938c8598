# The game constant table (ConstTbl): 144 signed words. The game copies one of two sets at boot (set 0
# for the first region, set 1 for the others, which is the one this game runs with); both sets are the
# same here. Speeds and factors are 16.16 fixed point.
const fix.one = 0x10000

# Bullet speed factors, by bullet kind and rank: ranks 0-3 of the first loop, then 0-3 of the second.
# The game scales them by 68/100 and by the difficulty stage's own factor, so 1.75 is about full speed
# on the first stage.
macro accel.row k0, k1, k2, k3, k4, k5, k6, k7
    long fix.one * k0 / 100, fix.one * k1 / 100, fix.one * k2 / 100, fix.one * k3 / 100
    long fix.one * k4 / 100, fix.one * k5 / 100, fix.one * k6 / 100, fix.one * k7 / 100
end
macro accel.small
    accel.row 175, 185, 195, 205, 215, 225, 235, 245
end
macro accel.needle
    accel.row 185, 195, 205, 215, 225, 235, 245, 255
end
macro accel.orb
    accel.row 155, 162, 169, 176, 183, 190, 197, 204
end

# The fastest a bullet may fly, before the game's 68/100: six pixels a frame.
const fire.speed.limit = fix.one * 600 / 68

# An enemy's defence (1024 takes a shot's damage whole) by age, one step every defence.step frames:
# a machine that lingers hardens a little, so waiting on it does not pay.
const defense.step.frames = 90
macro defense.steps
    long 1024, 1024, 1024, 1008, 992, 976, 960, 944
    long 928, 912, 896, 880, 864, 852, 840, 828
    long 816, 806, 796, 788, 780, 774, 770, 768
    long 768
end

const player2.decrease = 0          ; nothing reads it
const charge.destroy.factor = 2     ; a destroying hit charges twice
const invincibility.frames = 60     ; the game adds 180 at each placement
# The moving charge of character 2: its four speeds at each charge level. The game reads level L's
# four words from word 72 + 3(L - 1), so the windows share their ends; all levels fly at the same
# slow speed.
const charge.move.speed = fix.one * 5 / 4

# Rows of the item movement (playfield y, upward): where power-ups and bombs bounce back up and where new
# ones gather, each for weak and strong players (main-shot level 0-1 and 2 or more).
const item.power.bounce.weak = 96
const item.power.bounce.strong = 128
const item.power.gather.weak = 208
const item.power.gather.strong = 240
const item.bomb.bounce.weak = 72
const item.bomb.bounce.strong = 104
const item.other.gather.weak = 184
const item.other.gather.strong = 216

const.table:
    accel.small                                     # 0-7: kind 0 factors, set 0
    long tune.charge.step.1.1, tune.charge.step.1.2, tune.charge.step.1.3   # 8-25: charge steps
    long tune.charge.step.2.1, tune.charge.step.2.2, tune.charge.step.2.3
    long tune.charge.step.3.1, tune.charge.step.3.2, tune.charge.step.3.3
    long tune.charge.step.4.1, tune.charge.step.4.2, tune.charge.step.4.3
    long tune.charge.step.5.1, tune.charge.step.5.2, tune.charge.step.5.3
    long tune.charge.step.6.1, tune.charge.step.6.2, tune.charge.step.6.3
    long player2.decrease                           # 26
    long defense.step.frames                        # 27: set 0
    defense.steps                                   # 28-52: set 0
    accel.needle                                    # 53-68: kinds 1 and 2, set 0
    accel.orb
    long charge.destroy.factor                      # 69
    long invincibility.frames                       # 70
    long 0                                          # 71: unused
    long charge.move.speed, charge.move.speed, charge.move.speed, charge.move.speed   # 72-81
    long charge.move.speed, charge.move.speed, charge.move.speed, charge.move.speed
    long charge.move.speed, charge.move.speed
    long 0, 0                                       # 82-83: unused
    long fire.speed.limit                           # 84: set 0
    accel.small                                     # 85-92: set 1
    accel.needle                                    # 93-108: set 1
    accel.orb
    long fire.speed.limit                           # 109: set 1
    long defense.step.frames                        # 110: set 1
    defense.steps                                   # 111-135: set 1
    long item.power.bounce.weak, item.power.bounce.strong           # 136-143
    long item.power.gather.weak, item.power.gather.strong
    long item.bomb.bounce.weak, item.bomb.bounce.strong
    long item.other.gather.weak, item.other.gather.strong
const const.words = 144
    org const.table + 4 * const.words     # no more words than the game reads
