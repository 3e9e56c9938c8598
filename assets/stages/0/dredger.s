# The dredger, the reef's boss: a ceramic hull with two crane arms and two deck guns that can each be
# destroyed. While a crane stands the hull is closed and only its arms and guns fight; once both cranes
# are down (or the crew tires of waiting) the hull opens its core, and when the core is half spent it
# turns to spiralling fire. Destroying the core ends the fight; a dredger left alone too long steams off.

const DREDGER.START.Y = 420
const DREDGER.STATION.Y = 224
const DREDGER.ENTRY.SPEED = 12      # three quarters of a pixel a frame
const DREDGER.TIME.LIMIT = 3300     # frames the open core holds out before it steams off
const DREDGER.ARMOUR.STEPS = 30     # looks at the cranes before the core opens anyway
const DREDGER.ARMOUR.LOOK = 30
const DREDGER.ARMOUR.RING.EVERY = 4  # looks
const DREDGER.SWAY = 20             # pixels either side of its station
const DREDGER.SWAY.SPEED = 4
const DREDGER.BOW = -36             # the core's muzzle, below the middle
const DREDGER.SLOW.RING = 0x180B    # 24 bullets, 11 steps apart
const DREDGER.RING = 0x2008         # 32 bullets round
const DREDGER.FAN = 0x0710          # seven bullets, 16 steps apart
const DREDGER.FIGHT.PAUSE = 45
const DREDGER.RAGE.SHARE = 512      # of 1024: spiralling once half the core is spent
const DREDGER.SPIRAL.ARMS = 0x0440  # four arms a quarter turn apart
const DREDGER.SPIRAL.STEP = 9
const DREDGER.SPIRAL.SHOTS = 20
const DREDGER.SPIRAL.PACE = 6
const DREDGER.ORBS = 0x0318
const DREDGER.ORB.PAUSE = 24
const DREDGER.OPEN.FRAMES = 6
const DREDGER.OPEN.PACE = 5
const DREDGER.RAGE.PACE = 2
const DREDGER.ESCAPE.SPEED = 32
const DREDGER.ESCAPE.PACE = 3
const DREDGER.ESCAPE.TIME = 180
const DREDGER.SINKING = 90
const SWAY.THREAD = 2

const GROUP.CRANES = 1
const GROUP.GUNS = 2
const MAIL.FIGHT = 0x02

const dredger.steps = 8
const dredger.beat = 9
const dredger.spin = 10
const dredger.hp.low = 11  # and the next register: the share left

# Where the parts sit on the hull, from its middle.
const CRANE.X = 60  # hung over the sides
const CRANE.Y = 4
const GUN.X = 26
const GUN.Y = -42

# ---------------------------------------------------------------------------------------------------
# The hull and its core.

    align 4
reef.dredger:
    enemy.args
    PosSetCode POS.IMM, PLAYFIELD.MIDDLE, DREDGER.START.Y
    OutAreaSetCode OUT.NEVER
    AnmPrtSetCode CLASS.BOSS.BODY
    ObjSetDispCode pat.reef.dredger.hull
    # The parts follow the hull's movement of each frame; the jump to its start is not one of them.
    wait 1
    SeqNewActPCode SPAWN_PLAIN, reef.dredger.crane, -CRANE.X, CRANE.Y
    SeqNewActPCode SPAWN_PLAIN, reef.dredger.crane.mirrored, CRANE.X, CRANE.Y
    SeqNewActPCode SPAWN_PLAIN, reef.dredger.gun, -GUN.X, GUN.Y
    SeqNewActPCode SPAWN_PLAIN, reef.dredger.gun, GUN.X, GUN.Y
    sound EFFECT.HEAVY.ENGINE
    AngleSetCode ANGLE.DOWN
    SpeedSetCode DREDGER.ENTRY.SPEED
    MoveTraceCode PLAYFIELD.MIDDLE, DREDGER.STATION.Y
    SpeedSetCode 0
    SubSeqAwakeCode SWAY.THREAD, reef.dredger.sway, 0
    MailToChildCode MAIL.FIGHT

    # Armoured: the hull fires a slow ring now and then while it waits for its cranes to fall.
    CalcWorkCode SET.IMM, dredger.steps, DREDGER.ARMOUR.STEPS
reef.dredger.armoured:
    wait DREDGER.ARMOUR.LOOK
    JumpCompareCode GROUP.EQ.IMM, GROUP.CRANES, 0, reef.dredger.open
    CalcWorkCode SUB.IMM, dredger.steps, 1
    CalcWorkCode SET.REG, dredger.beat, dredger.steps
    CalcWorkCode REM.IMM, dredger.beat, DREDGER.ARMOUR.RING.EVERY
    JumpCompareCode REG.NE.IMM, dredger.beat, 0, reef.dredger.armoured.again
    FireCode reef.shot.ring, DREDGER.SLOW.RING, 0, 0, FIRE.FROM.TASK, AIM.PLAYER, BULLET.SMALL
reef.dredger.armoured.again:
    JumpCompareCode REG.GT.IMM, dredger.steps, 0, reef.dredger.armoured

    # Open: the core can be hit, and answers with fans and rings.
reef.dredger.open:
    SetDtCode reef.dredger.data, DATA_ENEMY
    SetHitAreaCode reef.dredger.core.box
    animate pat.reef.dredger.open.0, DREDGER.OPEN.FRAMES, DREDGER.OPEN.PACE
    sound EFFECT.BOSS.PART.BLAST
reef.dredger.fight:
    FireCode reef.shot.needle, DREDGER.FAN, 0, DREDGER.BOW, FIRE.FROM.TASK, AIM.PLAYER, BULLET.NEEDLE
    wait DREDGER.FIGHT.PAUSE
    FireCode reef.shot.ring, DREDGER.RING, 0, 0, FIRE.FROM.TASK, AIM.PLAYER, BULLET.SMALL
    wait DREDGER.FIGHT.PAUSE
    FunctionCallCode FNC.HP.CHECK, dredger.hp.low << 16 | DREDGER.RAGE.SHARE
    JumpCompareCode REG.EQ.IMM, dredger.hp.low, 0, reef.dredger.fight

    # Half spent: the core glows fast and throws a four-armed spiral between volleys of orbs.
    animate pat.reef.dredger.open.0, DREDGER.OPEN.FRAMES, DREDGER.RAGE.PACE
reef.dredger.rage:
    LoopCountSetCode DREDGER.SPIRAL.SHOTS
reef.dredger.spiral:
    CalcWorkCode ADD.IMM, dredger.spin, DREDGER.SPIRAL.STEP
    FireCode reef.shot.spiral, DREDGER.SPIRAL.ARMS, 0, 0, FIRE.FROM.TASK, AIM.REGISTER | dredger.spin, BULLET.SMALL
    wait DREDGER.SPIRAL.PACE
    LoopCode reef.dredger.spiral
    FireCode reef.shot.orb, DREDGER.ORBS, 0, DREDGER.BOW, FIRE.FROM.TASK, AIM.PLAYER, BULLET.ORB
    wait DREDGER.ORB.PAUSE
    JumpCode reef.dredger.rage

# The hull rocks slowly from side to side on its station, carrying its parts with it.
reef.dredger.sway:
    AngleSetCode ANGLE.RIGHT
    SpeedSetCode DREDGER.SWAY.SPEED
    BoundAreaCode -DREDGER.SWAY, -DREDGER.SWAY, DREDGER.SWAY, DREDGER.SWAY
    wait REEF.LONG.WAIT
    end

# Destroyed: the hull bursts along its length, breaks up and the stage hears of it.
macro dredger.burst x, y
    Explosion2Code reef.blast.large, x, y
    wait 7
end

reef.dredger.down:
    BattleEndCode
    sound EFFECT.BOSS.BLAST
    dredger.burst 0, -30
    dredger.burst -40, 10
    dredger.burst 36, 24
    dredger.burst -18, 44
    sound EFFECT.BOSS.PART.BLAST
    dredger.burst 30, -46
    dredger.burst -44, -20
    dredger.burst 12, 8
    dredger.burst 44, -8
    ObjUndispCode
    ScoreAddCode
    Explosion2Code reef.blast.huge, 0, 0
    ManyPieceCode reef.dredger.debris, 0, 0, 0
    sound EFFECT.BOSS.BLAST
    wait DREDGER.SINKING
    CalcWorkCode SET.GLOBAL.IMM, global.boss.state, BOSS.DESTROYED
    wait REEF.LONG.WAIT
    end

# Left alone past its time: it stops firing and steams off up the screen.
reef.dredger.escape:
    BattleEndCode
    sound EFFECT.HEAVY.ENGINE
    AngleSetCode ANGLE.UP
    SpeedChangeCode DREDGER.ESCAPE.SPEED, DREDGER.ESCAPE.PACE, 1
    wait DREDGER.ESCAPE.TIME
    CalcWorkCode SET.GLOBAL.IMM, global.boss.state, BOSS.ESCAPED
    wait REEF.LONG.WAIT
    end

# ---------------------------------------------------------------------------------------------------
# The parts: each follows the hull, counts in its group and ends with it.

macro dredger.part group, record, boxes, pattern
    SyncParamSetCode FOLLOW.BOTH, FOLLOW.MASTER, FOLLOW.ONE
    OutAreaSetCode OUT.NEVER
    GroupSetCode group
    SetDtCode record, DATA_ENEMY
    DmgLinkSetCode
    SetHitAreaCode boxes
    AnmPrtSetCode CLASS.BOSS.PART
    ObjSetDispCode pattern
end

# What is left of a part when the hull goes first.
reef.dredger.part.gone:
    ObjUndispCode
    Explosion2Code reef.blast.medium, 0, 0
    end

# Crane: swings its grab at the nearest ship and throws needles from it.
const CRANE.GRAB = -34  # the grab's end, below the arm's middle
const CRANE.TRIPLE = 0x0310
const CRANE.FAN = 0x0518
const CRANE.PAUSE = 56
const CRANE.BETWEEN = 30
const CRANE.WRECK.Y = 16

    align 4
reef.dredger.crane.mirrored:
    AnmInvSetCode FACING.MIRRORED
    JumpCode reef.dredger.crane.rig
    align 4
reef.dredger.crane:
reef.dredger.crane.rig:
    dredger.part GROUP.CRANES, reef.dredger.crane.data, reef.dredger.crane.box, pat.reef.dredger.crane
reef.dredger.crane.standby:
    wait 1
    JumpForMailCode MAIL.FIGHT, reef.dredger.crane.fight
    JumpCode reef.dredger.crane.standby
reef.dredger.crane.fight:
    wait CRANE.PAUSE
    FireCode reef.shot.needle, CRANE.TRIPLE, 0, CRANE.GRAB, FIRE.FROM.TASK, AIM.PLAYER, BULLET.NEEDLE
    wait CRANE.BETWEEN
    FireCode reef.shot.fan, CRANE.FAN, 0, CRANE.GRAB, FIRE.FROM.TASK, AIM.PLAYER, BULLET.SMALL
    JumpCode reef.dredger.crane.fight

reef.dredger.crane.down:
    Explosion2Code reef.blast.large, 0, CRANE.GRAB
    Explosion2Code reef.blast.medium, 0, CRANE.WRECK.Y
    sound EFFECT.BOSS.PART.BLAST
    ScoreAddCode
    ItemCode item.powerup, 0, CRANE.GRAB
    DmgLinkSetCode
    ObjSetDispCode pat.reef.dredger.crane.stub
    wait REEF.LONG.WAIT
    end

# Deck gun: turns after the nearest ship and fires short bursts along its barrel.
const GUN.TURN = 3
const GUN.LOOK.TIME = 2
const GUN.LOOKS = 20
const GUN.MUZZLE = 14
const GUN.BURST = 0x0308

const gun.aim = 8
const gun.facing = 9

    align 4
reef.dredger.gun:
    dredger.part GROUP.GUNS, reef.dredger.gun.data, reef.dredger.gun.box, pat.reef.dredger.gun.0
    CalcWorkCode SET.IMM, gun.aim, ANGLE.DOWN
    face pat.reef.dredger.gun.0, gun.aim, gun.facing
reef.dredger.gun.standby:
    wait 1
    JumpForMailCode MAIL.FIGHT, reef.dredger.gun.fight
    JumpCode reef.dredger.gun.standby
reef.dredger.gun.fight:
    LoopCountSetCode GUN.LOOKS
reef.dredger.gun.track:
    TurnToJK GUN.TURN, gun.aim, JK.NEAREST
    face pat.reef.dredger.gun.0, gun.aim, gun.facing
    wait GUN.LOOK.TIME
    LoopCode reef.dredger.gun.track
    FireCode reef.shot.aimed, GUN.BURST, GUN.MUZZLE, 0, FIRE.AHEAD, AIM.REGISTER | gun.aim, BULLET.SMALL
    JumpCode reef.dredger.gun.fight

reef.dredger.gun.down:
    ObjUndispCode
    Explosion2Code reef.blast.medium, 0, 0
    sound EFFECT.BOSS.PART.BLAST
    ScoreAddCode
    DmgLinkSetCode
    wait REEF.LONG.WAIT
    end

# ---------------------------------------------------------------------------------------------------
# The hull's debris: plates and spars of the system's debris pieces flung outward.

#     piece offset x, y, type, angle, frames a picture, speed (1/16 pixel), slowing every 4 frames
macro dredger.piece label, x, y, type, angle, frames, speed, slowing
label:
    bytes x, y, type, angle
    word frames, speed, slowing
end
macro dredger.fling piece, delay
    address piece
    word delay, 0
end

reef.dredger.debris:
    dredger.fling reef.dredger.piece.1, 0
    dredger.fling reef.dredger.piece.2, 0
    dredger.fling reef.dredger.piece.3, 1
    dredger.fling reef.dredger.piece.4, 0
    dredger.fling reef.dredger.piece.5, 1
    dredger.fling reef.dredger.piece.6, 0
    dredger.fling reef.dredger.piece.7, 2
    dredger.fling reef.dredger.piece.8, 0
    address 0

dredger.piece reef.dredger.piece.1, -30, 20, 0, 224, 3, 40, 2
dredger.piece reef.dredger.piece.2, 30, 20, 1, 32, 3, 44, 2
dredger.piece reef.dredger.piece.3, -40, -10, 2, 184, 2, 36, 1
dredger.piece reef.dredger.piece.4, 40, -10, 3, 72, 2, 36, 1
dredger.piece reef.dredger.piece.5, 0, 40, 4, 0, 4, 30, 1
dredger.piece reef.dredger.piece.6, -12, -40, 5, 150, 3, 48, 2
dredger.piece reef.dredger.piece.7, 14, -42, 6, 106, 3, 48, 2
dredger.piece reef.dredger.piece.8, 0, 0, 7, 128, 2, 24, 1
