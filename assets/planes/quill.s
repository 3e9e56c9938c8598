# Quill, Harvond 2: teal and brass, the fastest and the narrowest. A tight stream of needles straight
# ahead, aimed needles that pick their own targets (the last level runs through everything in line), and a
# held charge: while the button stays up the ship slows and pours lances forward. Its bomb is the second
# bomb script, so it is not shielded while the blasts burn.

const quill.speed = 4 * planes.fx
const quill.hold.frames = 16
const quill.bomb.cooldown = 100
const quill.aura.period = 3

align 4
quill.ship:
    planes.ship.speeds quill.speed
    address pat.quill.bank.0.0, 0, quill.hits
    word quill.hold.frames, quill.bomb.cooldown
    word 4, 4, 4, 3, 3
    word 24, 22, 20, 16
    word quill.aura.period
    address quill.bomb, 0, quill.charge
    address pat.aura.grow.9, pat.aura.grow.9, pat.aura.grow.9        # build-up of 2 pictures
    address pat.aura.spin.0, pat.aura.spin.0, pat.aura.spin.0

quill.hits:
    planes.hitlist1 planes.hit.ship, 6, 8

const quill.needle.speed = 12 * planes.fx
quill.needle.hits:
    planes.hitlist1 planes.hit.attacker, 4, 14

quill.shots:
    planes.shot.level quill.stream.0, 11 * planes.fx / 5, 1, 6, 0, 0
    planes.shot.level quill.stream.1, 8 * planes.fx / 5, 2, 10, 6, 2
    planes.shot.level quill.stream.2, 7 * planes.fx / 5, 3, 14, 6, 2
    planes.shot.level quill.stream.3, 13 * planes.fx / 10, 4, 18, 8, 3
    planes.shot.level quill.stream.4, 5 * planes.fx / 4, 5, 22, 8, 4

macro quill.needle dx, dy
    planes.volley.shot pat.quill.bolt.0, quill.needle.hits, quill.needle.speed, 0, dx, dy
end

quill.stream.0:
    quill.needle 0, 14
quill.stream.1:
    quill.needle -2, 14
    quill.needle 2, 14
quill.stream.2:
    quill.needle 0, 15
    quill.needle -4, 12
    quill.needle 4, 12
quill.stream.3:
    quill.needle -2, 15
    quill.needle 2, 15
    quill.needle -6, 11
    quill.needle 6, 11
quill.stream.4:
    quill.needle 0, 16
    quill.needle -3, 14
    quill.needle 3, 14
    quill.needle -7, 10
    quill.needle 7, 10

# The held charge: lances every few frames for as long as the level allows, ended early when the stage
# asks; then the ship gets its speeds back.
const quill.lance.interval = 4
quill.lance:
    planes.seqshot planes.seqshot.by.angle, planes.lance.frames, pat.charge.lance.0, quill.lance.hits, 5 * planes.fx / 2, 11 * planes.fx, planes.kind.charge
quill.lance.hits:
    planes.hitlist1 planes.hit.attacker, 6, 14

# `again` and `narrow` name the labels of one pouring; level 1 pours one lance a volley, above it three.
macro quill.pour volleys, again, narrow
    LoopCountSetCode volleys
again:
    SeqShotCode quill.lance, planes.work.charge.player, 0, 0, 14
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 1, narrow
    SeqShotCode quill.lance, planes.work.charge.player, planes.turn - 6, -8, 10
    SeqShotCode quill.lance, planes.work.charge.player, 6, 8, 10
narrow:
    wait quill.lance.interval
    JumpCompareCode planes.cmp.local.ne.imm, planes.work.charge.end, 0, quill.charge.done
    LoopCode again
end

align 4
quill.charge:
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 3, quill.charge.long
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 2, quill.charge.middle
    quill.pour 15, quill.short.again, quill.short.narrow
    JumpCode quill.charge.done
quill.charge.middle:
    # The ship drags this task along only while its level word is not 2; level 2 pours as level 3 does.
    CalcWorkCode planes.calc.local.set.imm, planes.work.charge.level, 3
    quill.pour 25, quill.middle.again, quill.middle.narrow
    JumpCode quill.charge.done
quill.charge.long:
    quill.pour 40, quill.long.again, quill.long.narrow
quill.charge.done:
    FunctionCallCode planes.fnc.charge.shot.end, 0
    end

quill.bomb.data:
    planes.bomb.record 2, 8 * planes.fx, planes.blast.fade
quill.blast:
    planes.blast quill.bomb.data
    end

align 4
quill.bomb:
    planes.bomb.rows quill.blast
    end
