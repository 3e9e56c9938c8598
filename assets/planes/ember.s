# Ember, Harvond 1: vermilion and brass, the all-rounder. A fan of teardrop bolts that widens with each
# level, homing seeds that find what the fan misses, a ring of lances as its charge shot and a carpet of
# blasts as its bomb. Easy on a new pilot: moderate speed, a forgiving fan, the bomb close at hand.

const ember.speed = 3 * planes.fx
const ember.hold.frames = 18          # shot held this long before the aura starts
const ember.bomb.cooldown = 90
const ember.aura.period = 3

align 4
ember.ship:
    planes.ship.speeds ember.speed
    address pat.ember.bank.0.0, ember.bomb, ember.hits
    word ember.hold.frames, ember.bomb.cooldown
    word 5, 5, 4, 4, 4                # frames between volleys, main-shot level 0-4
    word 30, 26, 22, 18               # frames between homing volleys, sub-shot level 1-4
    word ember.aura.period
    address 0, 0, ember.charge        # no second bomb; no option script
    address pat.aura.grow.3, pat.aura.grow.0, pat.aura.hot.grow.2     # build-up of 8, 11 and 9 pictures
    address pat.aura.spin.0, pat.aura.spin.0, pat.aura.hot.spin.0

ember.hits:
    planes.hitlist1 planes.hit.ship, 8, 8

# Main shots: damage per bolt, and the fan by level.
const ember.bolt.speed = 10 * planes.fx
ember.bolt.hits:
    planes.hitlist1 planes.hit.attacker, 6, 12

ember.shots:
    planes.shot.level ember.fan.0, 5 * planes.fx / 4, 2, 8, 0, 0
    planes.shot.level ember.fan.1, 5 * planes.fx / 4, 3, 12, 2, 2
    planes.shot.level ember.fan.2, 9 * planes.fx / 8, 4, 16, 2, 2
    planes.shot.level ember.fan.3, 9 * planes.fx / 8, 5, 20, 4, 4
    planes.shot.level ember.fan.4, 1 * planes.fx, 6, 24, 4, 4

macro ember.bolt angle, dx, dy
    planes.volley.shot pat.ember.bolt.0, ember.bolt.hits, ember.bolt.speed, angle, dx, dy
end

ember.fan.0:
    ember.bolt 0, -4, 10
    ember.bolt 0, 4, 10
ember.fan.1:
    ember.bolt 0, 0, 12
    ember.bolt -3, -6, 9
    ember.bolt 3, 6, 9
ember.fan.2:
    ember.bolt 0, -3, 12
    ember.bolt 0, 3, 12
    ember.bolt -5, -8, 8
    ember.bolt 5, 8, 8
ember.fan.3:
    ember.bolt 0, 0, 13
    ember.bolt -2, -5, 11
    ember.bolt 2, 5, 11
    ember.bolt -7, -10, 7
    ember.bolt 7, 10, 7
ember.fan.4:
    ember.bolt 0, -3, 13
    ember.bolt 0, 3, 13
    ember.bolt -4, -8, 10
    ember.bolt 4, 8, 10
    ember.bolt -10, -12, 6
    ember.bolt 10, 12, 6

# The charge shot: a ring of lances from the ship, twice at level 2, with a second ring turned half a
# step at level 3.
const ember.lance.damage = 3 * planes.fx
ember.lance:
    planes.seqshot planes.seqshot.by.angle, planes.lance.frames, pat.charge.lance.0, ember.lance.hits, ember.lance.damage, 7 * planes.fx, planes.kind.charge
ember.lance.hits:
    planes.hitlist1 planes.hit.attacker, 8, 8

macro ember.ring first
    SeqShotCode ember.lance, planes.work.charge.player, first, 0, 0
    SeqShotCode ember.lance, planes.work.charge.player, first + 32, 0, 0
    SeqShotCode ember.lance, planes.work.charge.player, first + 64, 0, 0
    SeqShotCode ember.lance, planes.work.charge.player, first + 96, 0, 0
    SeqShotCode ember.lance, planes.work.charge.player, first + 128, 0, 0
    SeqShotCode ember.lance, planes.work.charge.player, first + 160, 0, 0
    SeqShotCode ember.lance, planes.work.charge.player, first + 192, 0, 0
    SeqShotCode ember.lance, planes.work.charge.player, first + 224, 0, 0
end

align 4
ember.charge:
    ember.ring 0
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 1, ember.charge.done
    wait 8
    ember.ring 16
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 2, ember.charge.done
    wait 8
    ember.ring 8
    wait 8
    ember.ring 24
ember.charge.done:
    end

# The bomb: blasts walk up the screen from the ship in five rows.
ember.bomb.data:
    planes.bomb.record 1, 8 * planes.fx, planes.blast.fade
ember.blast:
    planes.blast ember.bomb.data
    end

align 4
ember.bomb:
    planes.bomb.rows ember.blast
    end
