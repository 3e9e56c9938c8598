# Stage 0, the reef: out over the shelves and channels, past the palm islands and their pylons, along the
# broken causeway and into open water, where the dredger works. About two and a half minutes to the
# dredger, and a minute or less with it.

const MUSIC.REEF = 4
const MUSIC.DREDGER = 9
const GAP.ENEMY = 16  # between two spawns that belong together

# Fliers cast their shadows down and to the right, away from the light.
const REEF.SHADOW.ZOOM = 56
const REEF.SHADOW.ACROSS = 10
const REEF.SHADOW.ALONG = -14

# The warning before the dredger: the siren and a blinking word.
const WARNING.BLINKS = 6
const WARNING.SHOWN = 20
const WARNING.HIDDEN = 10
const WARNING.X = 84
const WARNING.Y = 200
const TEXT.OWN.PALETTE = 0
const warning.frames = 8
const DREDGER.AFTERMATH = 150

stage.0.root:
    CallCode stage.0.ground
    CallCode system.palettes                 # the reef's machines are drawn from the base image
    ShadowInit REEF.SHADOW.ZOOM, REEF.SHADOW.ACROSS, REEF.SHADOW.ALONG
    music   MUSIC.REEF
    wait    120

    # The shelves: skimmers sweep in, the first pylons come up on the sand.
    wave    reef.skimmer, 5, 12, FROM_LEFT, DROP_NONE
    wait    200
    wave    reef.skimmer, 5, 12, FROM_RIGHT, DROP_POWER
    wait    220
    spawn   reef.turret, 56, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.turret, 168, 352, DROP_NONE
    wait    160
    wave.at reef.drone, 4, 20, 40, 340, DROP_NONE
    wait    200
    spawn   reef.barge, 150, 352, DROP_GOLD
    wait    90
    wave    reef.skimmer, 5, 12, FROM_LEFT, DROP_NONE
    wait    220
    spawn   reef.gunship, 112, 352, DROP_POWER
    wait    300

    # The palm islands: pylons in rows, a crawler on the first spit of causeway.
    spawn   reef.turret, 40, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.turret, 112, 352, DROP_GOLD
    wait    GAP.ENEMY
    spawn   reef.turret, 184, 352, DROP_NONE
    wait    120
    enter   reef.crawler, FROM_LEFT, 352, DROP_BOMB
    wait    180
    wave    reef.skimmer, 5, 12, FROM_RIGHT, DROP_NONE
    wait    60
    wave    reef.skimmer, 5, 12, FROM_LEFT, DROP_NONE
    wait    260
    wave.at reef.drone, 4, 20, 76, 340, DROP_POWER
    wait    220
    spawn   reef.barge, 60, 352, DROP_GOLD
    wait    GAP.ENEMY
    spawn   reef.barge, 170, 352, DROP_GOLD
    wait    260
    spawn   reef.gunship, 64, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.gunship, 160, 352, DROP_BOMB
    wait    360

    # Along the causeway: crawlers both ways under turret cover, drones from above.
    enter   reef.crawler, FROM_RIGHT, 352, DROP_NONE
    wait    100
    spawn   reef.turret, 72, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.turret, 152, 352, DROP_NONE
    wait    140
    wave    reef.skimmer, 6, 10, FROM_LEFT, DROP_POWER
    wait    200
    wave.at reef.drone, 5, 16, 40, 340, DROP_NONE
    wait    240
    spawn   reef.barge, 112, 352, DROP_GOLD
    wait    120
    wave    reef.skimmer, 6, 10, FROM_RIGHT, DROP_NONE
    wait    260
    spawn   reef.gunship, 112, 352, DROP_POWER
    wait    GAP.ENEMY
    wave    reef.skimmer, 5, 12, FROM_LEFT, DROP_NONE
    wait    360
    spawn   reef.turret, 32, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.turret, 96, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.turret, 128, 352, DROP_GOLD
    wait    GAP.ENEMY
    spawn   reef.turret, 192, 352, DROP_NONE
    wait    200
    wave.at reef.drone, 4, 20, 58, 340, DROP_NONE
    wait    180
    enter   reef.crawler, FROM_LEFT, 352, DROP_BOMB
    wait    GAP.ENEMY
    wave    reef.skimmer, 5, 12, FROM_RIGHT, DROP_NONE
    wait    300

    # The causeway's end: a last battery of pylons guards the crossing.
    spawn   reef.turret, 48, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.turret, 176, 352, DROP_POWER
    wait    120
    wave    reef.skimmer, 5, 12, FROM_LEFT, DROP_NONE
    wait    200
    enter   reef.crawler, FROM_RIGHT, 352, DROP_NONE
    wait    60
    wave.at reef.drone, 4, 20, 58, 340, DROP_NONE
    wait    200
    spawn   reef.gunship, 112, 352, DROP_BOMB
    wait    300

    # Out into open water: the last push before the dredger's grounds.
    spawn   reef.gunship, 56, 352, DROP_NONE
    wait    GAP.ENEMY
    spawn   reef.gunship, 168, 352, DROP_NONE
    wait    200
    wave    reef.skimmer, 6, 10, FROM_LEFT, DROP_NONE
    wait    30
    wave    reef.skimmer, 6, 10, FROM_RIGHT, DROP_POWER
    wait    260
    spawn   reef.barge, 48, 352, DROP_GOLD
    wait    GAP.ENEMY
    spawn   reef.barge, 112, 352, DROP_GOLD
    wait    GAP.ENEMY
    spawn   reef.barge, 176, 352, DROP_GOLD
    wait    240
    wave.at reef.drone, 5, 16, 40, 340, DROP_BOMB
    wait    420

    # The dredger.
    sound   EFFECT.WARNING
    music   MUSIC.DREDGER
    LoopCountSetCode WARNING.BLINKS
reef.warning.blink:
    CalcWorkCode SET.IMM, warning.frames, WARNING.SHOWN
reef.warning.shown:
    StringPrintCode reef.warning.text, WARNING.X, WARNING.Y, TEXT.OWN.PALETTE
    wait    1
    CalcWorkCode SUB.IMM, warning.frames, 1
    JumpCompareCode REG.GT.IMM, warning.frames, 0, reef.warning.shown
    wait    WARNING.HIDDEN
    LoopCode reef.warning.blink
    spawn   reef.dredger, PLAYFIELD.MIDDLE, DREDGER.START.Y, DROP_NONE
    wait.while reef.dredger.watch, global.boss.state, BOSS.FIGHTING
    wait    DREDGER.AFTERMATH
    stage.clear
    wait    REEF.LONG.WAIT
    end

reef.warning.text:
    bytes 87, 65, 82, 78, 73, 78, 71, 0  # "WARNING"
