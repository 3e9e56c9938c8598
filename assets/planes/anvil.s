# Anvil, Harvond 3: olive paint and bronze, the slowest and the widest. A broad spread of heavy slugs,
# one big missile at a time that bursts into fire over everything near its hit, heavy orbs as its charge
# shot and the carpet of blasts as its bomb.

const anvil.speed = 9 * planes.fx / 4
const anvil.hold.frames = 20
const anvil.bomb.cooldown = 90
const anvil.aura.period = 3

align 4
anvil.ship:
    planes.ship.speeds anvil.speed
    address pat.anvil.bank.0.0, anvil.bomb, anvil.hits
    word anvil.hold.frames, anvil.bomb.cooldown
    word 6, 6, 6, 5, 5
    word 24, 22, 20, 18
    word anvil.aura.period
    address 0, 0, anvil.charge
    address pat.aura.grow.5, pat.aura.grow.5, pat.aura.grow.5        # build-up of 6 pictures
    address pat.aura.spin.0, pat.aura.spin.0, pat.aura.spin.0

anvil.hits:
    planes.hitlist1 planes.hit.ship, 10, 8

const anvil.slug.speed = 8 * planes.fx
anvil.slug.hits:
    planes.hitlist1 planes.hit.attacker, 8, 12

anvil.shots:
    planes.shot.level anvil.spread.0, 3 * planes.fx / 2, 3, 12, 0, 0
    planes.shot.level anvil.spread.1, 7 * planes.fx / 4, 3, 12, 1, 1
    planes.shot.level anvil.spread.2, 3 * planes.fx / 2, 5, 20, 1, 1
    planes.shot.level anvil.spread.3, 7 * planes.fx / 4, 5, 20, 2, 1
    planes.shot.level anvil.spread.4, 13 * planes.fx / 8, 7, 28, 3, 2

macro anvil.slug angle, dx, dy
    planes.volley.shot pat.anvil.bolt.0, anvil.slug.hits, anvil.slug.speed, angle, dx, dy
end

anvil.spread.0:
    anvil.slug 0, 0, 10
    anvil.slug -8, -8, 6
    anvil.slug 8, 8, 6
anvil.spread.1:
    anvil.slug 0, 0, 10
    anvil.slug -10, -9, 6
    anvil.slug 10, 9, 6
anvil.spread.2:
    anvil.slug 0, 0, 10
    anvil.slug -6, -7, 8
    anvil.slug 6, 7, 8
    anvil.slug -14, -12, 4
    anvil.slug 14, 12, 4
anvil.spread.3:
    anvil.slug 0, 0, 10
    anvil.slug -6, -7, 8
    anvil.slug 6, 7, 8
    anvil.slug -16, -13, 4
    anvil.slug 16, 13, 4
anvil.spread.4:
    anvil.slug 0, 0, 11
    anvil.slug -5, -6, 9
    anvil.slug 5, 6, 9
    anvil.slug -11, -11, 6
    anvil.slug 11, 11, 6
    anvil.slug -18, -14, 2
    anvil.slug 18, 14, 2

# The charge shot: heavy orbs straight ahead, more of them by level.
anvil.orb:
    planes.seqshot planes.seqshot.fixed, 0, pat.charge.orb.0, anvil.orb.hits, 6 * planes.fx, 6 * planes.fx, planes.kind.charge
anvil.orb.hits:
    planes.hitlist1 planes.hit.attacker, 16, 16

macro anvil.orbs spread
    SeqShotCode anvil.orb, planes.work.charge.player, 0, 0, 12
    SeqShotCode anvil.orb, planes.work.charge.player, planes.turn - spread / 8, -spread, 8
    SeqShotCode anvil.orb, planes.work.charge.player, spread / 8, spread, 8
end

align 4
anvil.charge:
    anvil.orbs 20
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 1, anvil.charge.done
    wait 10
    anvil.orbs 40
    JumpCompareCode planes.cmp.local.eq.imm, planes.work.charge.level, 2, anvil.charge.done
    wait 10
    anvil.orbs 60
    wait 10
    anvil.orbs 30
anvil.charge.done:
    end

anvil.bomb.data:
    planes.bomb.record 3, 10 * planes.fx, planes.blast.fade
anvil.blast:
    planes.blast anvil.bomb.data
    end

align 4
anvil.bomb:
    planes.bomb.rows anvil.blast
    end
