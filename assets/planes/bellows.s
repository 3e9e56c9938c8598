# Bellows, Harvond 6: cobalt and brass with missile rails. Long lances in a narrow cone, fast missiles
# from the left and right rails in turn that burst where they strike, and a charge shot of lance salvos
# up the middle. Its bomb is the second bomb script.

const bellows.speed = 7 * planes.fx / 2
const bellows.hold.frames = 16
const bellows.bomb.cooldown = 100
const bellows.aura.period = 3

align 4
bellows.ship:
    planes.ship.speeds bellows.speed
    address pat.bellows.bank.0.0, 0, bellows.hits
    word bellows.hold.frames, bellows.bomb.cooldown
    word 5, 4, 4, 4, 3
    word 18, 16, 14, 12
    word bellows.aura.period
    address bellows.bomb, 0, bellows.charge
    address pat.aura.grow.6, pat.aura.grow.6, pat.aura.hot.grow.5    # build-up of 5, 5 and 6 pictures
    address pat.aura.spin.0, pat.aura.spin.0, pat.aura.hot.spin.0

bellows.hits:
    planes.hitlist1 planes.hit.ship, 8, 8

const bellows.lance.speed = 11 * planes.fx
bellows.bolt.hits:
    planes.hitlist1 planes.hit.attacker, 4, 14

bellows.shots:
    planes.shot.level bellows.cone.0, 13 * planes.fx / 10, 2, 8, 0, 0
    planes.shot.level bellows.cone.1, 3 * planes.fx / 2, 2, 8, 2, 2
    planes.shot.level bellows.cone.2, 13 * planes.fx / 10, 3, 12, 4, 2
    planes.shot.level bellows.cone.3, 13 * planes.fx / 10, 4, 16, 4, 2
    planes.shot.level bellows.cone.4, 5 * planes.fx / 4, 5, 20, 6, 4

macro bellows.bolt angle, dx, dy
    planes.volley.shot pat.bellows.bolt.0, bellows.bolt.hits, bellows.lance.speed, angle, dx, dy
end

bellows.cone.0:
    bellows.bolt 0, -3, 12
    bellows.bolt 0, 3, 12
bellows.cone.1:
    bellows.bolt 0, -3, 12
    bellows.bolt 0, 3, 12
bellows.cone.2:
    bellows.bolt 0, 0, 14
    bellows.bolt -2, -5, 11
    bellows.bolt 2, 5, 11
bellows.cone.3:
    bellows.bolt 0, -2, 14
    bellows.bolt 0, 2, 14
    bellows.bolt -3, -7, 10
    bellows.bolt 3, 7, 10
bellows.cone.4:
    bellows.bolt 0, 0, 15
    bellows.bolt -2, -4, 13
    bellows.bolt 2, 4, 13
    bellows.bolt -4, -8, 10
    bellows.bolt 4, 8, 10

# The charge shot: salvos of three lances up the middle, one salvo more per level.
bellows.lance:
    planes.seqshot planes.seqshot.by.angle, planes.lance.frames, pat.charge.lance.0, bellows.lance.hits, 3 * planes.fx, 12 * planes.fx, planes.kind.charge
bellows.lance.hits:
    planes.hitlist1 planes.hit.attacker, 6, 14

macro bellows.salvo
    SeqShotCode bellows.lance, planes.work.charge.player, 0, 0, 14
    SeqShotCode bellows.lance, planes.work.charge.player, 254, -6, 10
    SeqShotCode bellows.lance, planes.work.charge.player, 2, 6, 10
    wait 6
    SeqShotCode bellows.lance, planes.work.charge.player, 0, -3, 14
    SeqShotCode bellows.lance, planes.work.charge.player, 0, 3, 14
    wait 6
end

align 4
bellows.charge:
    bellows.salvo
    bellows.salvo
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 1, bellows.charge.done
    bellows.salvo
    bellows.salvo
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 2, bellows.charge.done
    bellows.salvo
    bellows.salvo
    bellows.salvo
bellows.charge.done:
    end

bellows.bomb.data:
    planes.bomb.record 6, 8 * planes.fx, planes.blast.fade
bellows.blast:
    planes.blast bellows.bomb.data
    end

align 4
bellows.bomb:
    planes.bomb.rows bellows.blast
    end
