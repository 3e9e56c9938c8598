# The sub-shot tables the game finds through the system graphics table, one export per entry:
# planes.subshot.48 Ember's homing seeds, .32 and .33 Quill's aimed needles, .34 Anvil's missiles,
# .46 Drift's motes, .47 Bellows' rail missiles. Loom's options are its script (loom.s).
# Tables by level are indexed by the main-shot level less one.

# --- Ember: homing seeds, thrown out to the sides, then turning onto a target ---
ember.seed.hits:
    planes.hitlist1 planes.hit.attacker, 8, 8

planes.subshot.48:
    address pat.ember.seed.0, ember.seed.hits
    long 3 * planes.fx / 2, 7 * planes.fx / 4, 2 * planes.fx, 9 * planes.fx / 4       # damage by level
    word 10, 24                       # turn step and the turn tolerance that slows it
    long planes.fx / 4, 7 * planes.fx, planes.fx / 4, 2 * planes.fx, 3 * planes.fx           # acceleration, top, deceleration, lowest, start
    word 4, 10                        # frames between aims; frames of the throw
    address ember.seed.angles.2, ember.seed.angles.2, ember.seed.angles.4, ember.seed.angles.4

ember.seed.angles.2:
    word 200, 56
ember.seed.angles.4:
    word 208, 48, 176, 80

# --- Quill: needles aimed at a target, or fanned ahead without one; level 4 runs through ---
macro quill.aimed damage, speed, ends
    word 0, planes.lance.frames
    address pat.quill.needle.0, quill.aimed.hits
    long damage, speed
    word ends
end
quill.aimed.hits:
    planes.hitlist1 planes.hit.attacker, 6, 6

planes.subshot.32:
    address quill.aimed.1, quill.aimed.2, quill.aimed.3, quill.aimed.4
quill.aimed.1:
    quill.aimed 3 * planes.fx / 2, 9 * planes.fx, 1
quill.aimed.2:
    quill.aimed 7 * planes.fx / 4, 10 * planes.fx, 1
quill.aimed.3:
    quill.aimed 2 * planes.fx, 11 * planes.fx, 1
quill.aimed.4:
    quill.aimed 3 * planes.fx / 4, 12 * planes.fx, 0         # runs through: it strikes in every frame it overlaps

planes.subshot.33:
    word 252, 4, 248, 8               # without a target, by the needle's place in its volley

# --- Anvil: one big missile that bursts into fire ---
anvil.missile.hits:
    planes.hitlist1 planes.hit.attacker, 6, 12
anvil.burst.hits.1:
    planes.hitlist1 planes.hit.attacker, 20, 20
anvil.burst.hits.2:
    planes.hitlist1 planes.hit.attacker, 24, 24
anvil.burst.hits.3:
    planes.hitlist1 planes.hit.attacker, 28, 28
anvil.burst.hits.4:
    planes.hitlist1 planes.hit.attacker, 32, 32

const planes.missile.pictures = 2
const planes.missile.wait = 3
const planes.burst.pictures = 6

planes.subshot.34:
    address anvil.missile.1, anvil.missile.2, anvil.missile.3, anvil.missile.4
    address anvil.burst.1, anvil.burst.2, anvil.burst.3, anvil.burst.4
    word 0, 8                         # launch offset from the ship

anvil.missile.1:
    planes.anim.record pat.anvil.missile.0, anvil.missile.hits, planes.missile.pictures, planes.missile.wait, 2 * planes.fx
anvil.missile.2:
    planes.anim.record pat.anvil.missile.0, anvil.missile.hits, planes.missile.pictures, planes.missile.wait, 5 * planes.fx / 2
anvil.missile.3:
    planes.anim.record pat.anvil.missile.0, anvil.missile.hits, planes.missile.pictures, planes.missile.wait, 3 * planes.fx
anvil.missile.4:
    planes.anim.record pat.anvil.missile.0, anvil.missile.hits, planes.missile.pictures, planes.missile.wait, 7 * planes.fx / 2
# A burst strikes in every frame it lasts (6 pictures of 3 frames).
anvil.burst.1:
    planes.anim.record pat.burst.0, anvil.burst.hits.1, planes.burst.pictures, 3, 3 * planes.fx / 8
anvil.burst.2:
    planes.anim.record pat.burst.0, anvil.burst.hits.2, planes.burst.pictures, 3, 7 * planes.fx / 16
anvil.burst.3:
    planes.anim.record pat.burst.0, anvil.burst.hits.3, planes.burst.pictures, 3, planes.fx / 2
anvil.burst.4:
    planes.anim.record pat.burst.0, anvil.burst.hits.4, planes.burst.pictures, 3, 9 * planes.fx / 16

# --- Drift: motes that drift out, stall, turn and climb, burning through ---
drift.mote.hits:
    planes.hitlist1 planes.hit.attacker, 10, 10
const planes.mote.pictures = 4

planes.subshot.46:
    address drift.mote.1, drift.mote.2, drift.mote.3, drift.mote.4
    word 0, 4                         # launch offset from the ship

# A mote strikes in every frame it overlaps.
drift.mote.1:
    planes.anim.record pat.drift.mote.0, drift.mote.hits, planes.mote.pictures, 2, planes.fx / 4
drift.mote.2:
    planes.anim.record pat.drift.mote.0, drift.mote.hits, planes.mote.pictures, 2, 5 * planes.fx / 16
drift.mote.3:
    planes.anim.record pat.drift.mote.0, drift.mote.hits, planes.mote.pictures, 2, 3 * planes.fx / 8
drift.mote.4:
    planes.anim.record pat.drift.mote.0, drift.mote.hits, planes.mote.pictures, 2, 7 * planes.fx / 16

# --- Bellows: fast rail missiles, left and right in turn ---
bellows.missile.hits:
    planes.hitlist1 planes.hit.attacker, 4, 10
bellows.burst.hits.1:
    planes.hitlist1 planes.hit.attacker, 16, 16
bellows.burst.hits.2:
    planes.hitlist1 planes.hit.attacker, 18, 18
bellows.burst.hits.3:
    planes.hitlist1 planes.hit.attacker, 20, 20
bellows.burst.hits.4:
    planes.hitlist1 planes.hit.attacker, 24, 24

planes.subshot.47:
    address bellows.missile.1, bellows.missile.2, bellows.missile.3, bellows.missile.4
    address bellows.burst.1, bellows.burst.2, bellows.burst.3, bellows.burst.4
    word -10, 2, 10, 2                # the left rail (odd volleys), the right rail (even)

bellows.missile.1:
    planes.anim.record pat.bellows.missile.0, bellows.missile.hits, planes.missile.pictures, 2, 3 * planes.fx / 2
bellows.missile.2:
    planes.anim.record pat.bellows.missile.0, bellows.missile.hits, planes.missile.pictures, 2, 7 * planes.fx / 4
bellows.missile.3:
    planes.anim.record pat.bellows.missile.0, bellows.missile.hits, planes.missile.pictures, 2, 2 * planes.fx
bellows.missile.4:
    planes.anim.record pat.bellows.missile.0, bellows.missile.hits, planes.missile.pictures, 2, 9 * planes.fx / 4
# Shorter bursts than Anvil's: 6 pictures of 2 frames.
bellows.burst.1:
    planes.anim.record pat.burst.0, bellows.burst.hits.1, planes.burst.pictures, 2, 5 * planes.fx / 16
bellows.burst.2:
    planes.anim.record pat.burst.0, bellows.burst.hits.2, planes.burst.pictures, 2, 3 * planes.fx / 8
bellows.burst.3:
    planes.anim.record pat.burst.0, bellows.burst.hits.3, planes.burst.pictures, 2, 7 * planes.fx / 16
bellows.burst.4:
    planes.anim.record pat.burst.0, bellows.burst.hits.4, planes.burst.pictures, 2, planes.fx / 2
