# Drift, Harvond 5: ochre and copper on twin booms. Star bolts ahead, and motes that drift out to the
# sides, stall, then turn and climb, burning whatever they pass through without stopping. Its charge
# shot sweeps a fan of lances; at the third level the bomb goes off with it.

const drift.speed = 13 * planes.fx / 4
const drift.hold.frames = 18
const drift.bomb.cooldown = 90
const drift.aura.period = 4

align 4
drift.ship:
    planes.ship.speeds drift.speed
    address pat.drift.bank.0.0, drift.bomb, drift.hits
    word drift.hold.frames, drift.bomb.cooldown
    word 5, 5, 5, 4, 4
    word 20, 18, 16, 14
    word drift.aura.period
    address 0, 0, drift.charge
    address pat.aura.grow.8, pat.aura.grow.8, pat.aura.grow.8        # build-up of 3 pictures
    address pat.aura.spin.0, pat.aura.spin.0, pat.aura.spin.0

drift.hits:
    planes.hitlist1 planes.hit.ship, 8, 8

const drift.star.speed = 9 * planes.fx
drift.star.hits:
    planes.hitlist1 planes.hit.attacker, 10, 10

drift.shots:
    planes.shot.level drift.stars.0, 5 * planes.fx / 4, 2, 8, 0, 0
    planes.shot.level drift.stars.1, 3 * planes.fx / 2, 2, 8, 4, 2
    planes.shot.level drift.stars.2, 5 * planes.fx / 4, 3, 12, 6, 2
    planes.shot.level drift.stars.3, 5 * planes.fx / 4, 4, 16, 8, 4
    planes.shot.level drift.stars.4, 5 * planes.fx / 4, 5, 20, 8, 4

macro drift.star angle, dx, dy
    planes.volley.shot pat.drift.bolt.0, drift.star.hits, drift.star.speed, angle, dx, dy
end

drift.stars.0:
    drift.star 0, -5, 8
    drift.star 0, 5, 8
drift.stars.1:
    drift.star 0, -5, 8
    drift.star 0, 5, 8
drift.stars.2:
    drift.star 0, 0, 12
    drift.star -4, -8, 6
    drift.star 4, 8, 6
drift.stars.3:
    drift.star 0, -4, 12
    drift.star 0, 4, 12
    drift.star -6, -10, 6
    drift.star 6, 10, 6
drift.stars.4:
    drift.star 0, 0, 13
    drift.star -3, -6, 10
    drift.star 3, 6, 10
    drift.star -8, -12, 5
    drift.star 8, 12, 5

# The charge shot: a sweep from the left to the right and back, wider by level.
drift.lance:
    planes.seqshot planes.seqshot.by.angle, planes.lance.frames, pat.charge.lance.0, drift.lance.hits, 3 * planes.fx, 9 * planes.fx, planes.kind.charge
drift.lance.hits:
    planes.hitlist1 planes.hit.attacker, 8, 8

macro drift.sweep a, b, c, d
    SeqShotCode drift.lance, planes.work.charge.player, a, 0, 8
    wait 2
    SeqShotCode drift.lance, planes.work.charge.player, b, 0, 8
    wait 2
    SeqShotCode drift.lance, planes.work.charge.player, c, 0, 8
    wait 2
    SeqShotCode drift.lance, planes.work.charge.player, d, 0, 8
    wait 2
end

align 4
drift.charge:
    drift.sweep 232, 244, 0, 12
    drift.sweep 24, 12, 0, 244
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 1, drift.charge.done
    drift.sweep 216, 228, 240, 252
    drift.sweep 4, 16, 28, 40
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 2, drift.charge.done
    drift.sweep 40, 28, 16, 4
    drift.sweep 252, 240, 228, 216
drift.charge.done:
    end

drift.bomb.data:
    planes.bomb.record 5, 8 * planes.fx, planes.blast.fade
drift.blast:
    planes.blast drift.bomb.data
    end

align 4
drift.bomb:
    planes.bomb.rows drift.blast
    end
