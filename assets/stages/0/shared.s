# The scripts every stage's timeline words lean on: the wave leader and its members, and what a
# destroyed enemy leaves behind. There is one copy of them in the image, kept with the first stage.

# ---------------------------------------------------------------------------------------------------
# The wave leader starts arg.count members, one every arg.every frames, each told its place; only the
# last one carries the wave's drop.

const leader.drop = 8  # the wave's drop while the members are started
const leader.last = 9  # the last member's place

    align 4
stage.wave.leader:
    CalcWorkCode SET.MASTER, arg.script, arg.script
    enemy.args
    CalcWorkCode SET.REG, leader.drop, arg.drop
    CalcWorkCode SET.REG, leader.last, arg.count
    CalcWorkCode SUB.IMM, leader.last, 1
    CalcWorkCode SET.IMM, arg.index, 0
stage.wave.leader.next:
    CalcWorkCode SET.IMM, arg.drop, DROP_NONE
    JumpCompareCode REG.NE.REG, arg.index, leader.last, stage.wave.leader.start
    CalcWorkCode SET.REG, arg.drop, leader.drop
stage.wave.leader.start:
    SetNewActCode SPAWN_PLAIN, stage.wave.member
    wait.for arg.every
    CalcWorkCode ADD.IMM, arg.index, 1
    JumpCompareCode REG.LT.REG, arg.index, arg.count, stage.wave.leader.next
    end

# A member becomes its wave's script, which then reads the leader's arguments as its own.
    align 4
stage.wave.member:
    CalcWorkCode SET.MASTER, arg.script, arg.script
    FunctionCallCode FNC.JUMP.BY.WORK, arg.script

# ---------------------------------------------------------------------------------------------------
# The drop of a destroyed enemy, by arg.drop; called from its last script.

enemy.drop:
    JumpCompareCode REG.EQ.IMM, arg.drop, DROP_POWER, enemy.drop.power
    JumpCompareCode REG.EQ.IMM, arg.drop, DROP_BOMB, enemy.drop.bomb
    JumpCompareCode REG.EQ.IMM, arg.drop, DROP_GOLD, enemy.drop.gold
    RetCode
enemy.drop.power:
    ItemCode item.powerup, 0, 0
    RetCode
enemy.drop.bomb:
    ItemCode item.bomb, 0, 0
    RetCode
enemy.drop.gold:
    ItemCode item.gold, 0, 0
    RetCode
