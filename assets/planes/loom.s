# Loom, Harvond 4: ivory and indigo round a brass ring wing. Twin lenses ahead, and the options: each
# sub-shot volley sends a shuttle out to one side (left, right, in turn) that stitches a row of sparks up
# the screen; more and wider rows with the level. Its charge shot spins a spiral of lances.

const loom.speed = 11 * planes.fx / 4
const loom.hold.frames = 18
const loom.bomb.cooldown = 100
const loom.aura.period = 3

align 4
loom.ship:
    planes.ship.speeds loom.speed
    address pat.loom.bank.0.0, 0, loom.hits
    word loom.hold.frames, loom.bomb.cooldown
    word 5, 5, 4, 4, 4
    word 20, 18, 16, 14
    word loom.aura.period
    address loom.bomb, loom.option, loom.charge
    address pat.aura.grow.5, pat.aura.grow.5, pat.aura.hot.grow.5    # build-up of 6 pictures
    address pat.aura.spin.0, pat.aura.spin.0, pat.aura.hot.spin.0

loom.hits:
    planes.hitlist1 planes.hit.ship, 8, 8

const loom.lens.speed = 10 * planes.fx
loom.lens.hits:
    planes.hitlist1 planes.hit.attacker, 6, 10

loom.shots:
    planes.shot.level loom.twin.0, 6 * planes.fx / 5, 2, 8, 0, 0
    planes.shot.level loom.twin.1, 7 * planes.fx / 5, 2, 8, 8, 1
    planes.shot.level loom.twin.2, 6 * planes.fx / 5, 4, 16, 12, 1
    planes.shot.level loom.twin.3, 6 * planes.fx / 5, 4, 16, 16, 2
    planes.shot.level loom.twin.4, 5 * planes.fx / 4, 6, 24, 20, 2

macro loom.lens angle, dx, dy
    planes.volley.shot pat.loom.bolt.0, loom.lens.hits, loom.lens.speed, angle, dx, dy
end

loom.twin.0:
    loom.lens 0, -5, 10
    loom.lens 0, 5, 10
loom.twin.1:
    loom.lens 0, -5, 10
    loom.lens 0, 5, 10
loom.twin.2:
    loom.lens 0, -3, 11
    loom.lens 0, 3, 11
    loom.lens -3, -9, 7
    loom.lens 3, 9, 7
loom.twin.3:
    loom.lens 0, -3, 11
    loom.lens 0, 3, 11
    loom.lens -4, -10, 7
    loom.lens 4, 10, 7
loom.twin.4:
    loom.lens 0, -3, 12
    loom.lens 0, 3, 12
    loom.lens -3, -9, 8
    loom.lens 3, 9, 8
    loom.lens -8, -13, 4
    loom.lens 8, 13, 4

# The shuttle's sparks count among the sub shots, so the limit above holds them too.
loom.spark.shot:
    planes.seqshot planes.seqshot.fixed, 0, pat.loom.spark, loom.spark.hits, 6 * planes.fx / 5, 10 * planes.fx, planes.kind.sub
loom.spark.hits:
    planes.hitlist1 planes.hit.attacker, 6, 10

const loom.stitch.gap = 3             # frames between sparks
macro loom.stitch dx
    SeqShotCode loom.spark.shot, planes.work.option.player, 0, dx, 4
    wait loom.stitch.gap
    SeqShotCode loom.spark.shot, planes.work.option.player, 0, dx, 4
    wait loom.stitch.gap
    SeqShotCode loom.spark.shot, planes.work.option.player, 0, dx, 4
end

# Started at the ship for each option of a volley; hands its count back when its row is sewn.
align 4
loom.option:
    CalcWorkCode planes.calc.local.set.local, planes.work.scratch, planes.work.option.sequence
    CalcWorkCode planes.calc.local.rem.imm, planes.work.scratch, 2
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.scratch, 0, loom.option.right
    loom.stitch -14
    JumpCompareCode planes.cmp.local.ge.imm, planes.work.option.level, 3, loom.option.wide.left
    JumpCode loom.option.done
loom.option.wide.left:
    wait loom.stitch.gap
    loom.stitch -24
    JumpCode loom.option.done
loom.option.right:
    loom.stitch 14
    JumpCompareCode planes.cmp.local.ge.imm, planes.work.option.level, 3, loom.option.wide.right
    JumpCode loom.option.done
loom.option.wide.right:
    wait loom.stitch.gap
    loom.stitch 24
loom.option.done:
    CalcWorkCode planes.calc.local.set.local, planes.work.scratch, planes.work.option.player
    SubShotCountDecCode r3             # r3: planes.work.scratch
    end

# The charge shot: a spiral of lances, one turn per level.
loom.lance:
    planes.seqshot planes.seqshot.by.angle, planes.lance.frames, pat.charge.lance.0, loom.lance.hits, 5 * planes.fx / 2, 8 * planes.fx, planes.kind.charge
loom.lance.hits:
    planes.hitlist1 planes.hit.attacker, 8, 8

macro loom.quarter first
    SeqShotCode loom.lance, planes.work.charge.player, first, 0, 0
    SeqShotCode loom.lance, planes.work.charge.player, first + 128, 0, 0
    wait 2
    SeqShotCode loom.lance, planes.work.charge.player, first + 16, 0, 0
    SeqShotCode loom.lance, planes.work.charge.player, first + 144, 0, 0
    wait 2
    SeqShotCode loom.lance, planes.work.charge.player, first + 32, 0, 0
    SeqShotCode loom.lance, planes.work.charge.player, first + 160, 0, 0
    wait 2
    SeqShotCode loom.lance, planes.work.charge.player, first + 48, 0, 0
    SeqShotCode loom.lance, planes.work.charge.player, first + 176, 0, 0
    wait 2
end

macro loom.turn
    loom.quarter 0
    loom.quarter 64
end

align 4
loom.charge:
    loom.turn
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 1, loom.charge.done
    loom.turn
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 2, loom.charge.done
    loom.turn
loom.charge.done:
    end

loom.bomb.data:
    planes.bomb.record 4, 8 * planes.fx, planes.blast.fade
loom.blast:
    planes.blast loom.bomb.data
    end

align 4
loom.bomb:
    planes.bomb.rows loom.blast
    end
