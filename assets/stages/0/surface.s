# The reef's machines on the ground: turrets on ceramic pylons, barges in the channels and crawlers on
# the causeway. They ride the ground as it scrolls, and their wrecks stay where they fell.

const REEF.SCROLL = 8  # the ground moves half a pixel a frame down the screen
const REEF.LONG.WAIT = 30000  # longer than anything stays on the screen
# Ground machines fire only while they are well on the screen.
const REEF.FIRE.TOP = 300
const REEF.FIRE.BOTTOM = 90

# Moves the task's main thread with the ground.
macro ride.ground
    AngleSetCode ANGLE.DOWN
    SpeedSetCode REEF.SCROLL
end

# Jumps to LABEL unless the task is where a ground machine may fire.
macro unless.firing.height label
    JumpCompareCode GAME.GT.IMM, GAME.OWN.Y, REEF.FIRE.TOP, label
    JumpCompareCode GAME.LT.IMM, GAME.OWN.Y, REEF.FIRE.BOTTOM, label
end

# A ground machine's end: a burst that rides the ground, its wreck in place of it, and its drop.
macro ground.wreck pattern, effect
    Explosion2Code reef.blast.ground, 0, 0
    sound effect
    ScoreAddCode
    CallCode enemy.drop
    AnmPrtSetCode CLASS.GROUND.BASE
    ObjSetDispCode pattern
end

# ---------------------------------------------------------------------------------------------------
# Turret: a gun head on a pylon that turns after the nearest ship and fires along its barrel.

const TURRET.TURN = 3        # angle steps a look
const TURRET.LOOK.TIME = 3
const TURRET.LOOKS = 24      # looks between two shots
const TURRET.MUZZLE = 10     # the barrel's length

const turret.aim = 8
const turret.facing = 9

    align 4
reef.turret:
    enemy.args
    PosSetCode POS.REG, arg.x, arg.y
    ride.ground
    SeqNewActPCode SPAWN_PLAIN, reef.pylon, 0, 0
    enemy.become reef.turret.data, reef.turret.box, pat.reef.turret.0, CLASS.GROUND, OUT.MARGIN.32
    CalcWorkCode SET.IMM, turret.aim, ANGLE.DOWN
    face pat.reef.turret.0, turret.aim, turret.facing
reef.turret.watch:
    LoopCountSetCode TURRET.LOOKS
reef.turret.look:
    TurnToJK TURRET.TURN, turret.aim, JK.NEAREST
    face pat.reef.turret.0, turret.aim, turret.facing
    wait TURRET.LOOK.TIME
    LoopCode reef.turret.look
    unless.firing.height reef.turret.watch
    FireCode reef.shot.aimed, SINGLE, TURRET.MUZZLE, 0, FIRE.AHEAD, AIM.REGISTER | turret.aim, BULLET.SMALL
    JumpCode reef.turret.watch

reef.turret.down:
    ground.wreck pat.reef.pylon.wreck, EFFECT.MEDIUM.BLAST
    wait REEF.LONG.WAIT
    end

# The pylon under a turret: it rides the ground with it and goes when the turret goes.
    align 4
reef.pylon:
    ride.ground
    DmgLinkSetCode
    AnmPrtSetCode CLASS.GROUND.BASE
    ObjSetDispCode pat.reef.pylon
    wait REEF.LONG.WAIT
    end

# ---------------------------------------------------------------------------------------------------
# Barge: drifts down its channel, slanting toward arg.side's far edge, and lobs fans of shot. Its
# wreck settles and sinks, the gold it carried left floating.

const BARGE.DRIFT = 10     # a little faster than the ground: it is under way
const BARGE.SLANT = 6      # angle steps off straight down
const BARGE.PAUSE = 96
const BARGE.FAN = 0x0320   # three bullets, 32 steps apart
const BARGE.BOW = -24
const BARGE.SINK.STEP = 3  # zoom steps every few frames
const BARGE.SINK.PACE = 4
const BARGE.SUNK = 12      # zoom at which it has gone under
const BARGE.SETTLE = 48

const barge.heading = 8
const barge.zoom = 9  # and the next register: the zoom across and along

    align 4
reef.barge:
    enemy.args
    PosSetCode POS.REG, arg.x, arg.y
    enemy.become reef.barge.data, reef.barge.box, pat.reef.barge, CLASS.GROUND, OUT.MARGIN.64
    CalcWorkCode SET.IMM, barge.heading, -BARGE.SLANT
    CalcWorkCode MUL.REG, barge.heading, arg.side
    CalcWorkCode ADD.IMM, barge.heading, ANGLE.DOWN
    angle.from barge.heading
    SpeedSetCode BARGE.DRIFT
reef.barge.patrol:
    wait BARGE.PAUSE
    unless.firing.height reef.barge.patrol
    FireCode reef.shot.fan, BARGE.FAN, 0, BARGE.BOW, FIRE.FROM.TASK, AIM.PLAYER, BULLET.SMALL
    JumpCode reef.barge.patrol

reef.barge.down:
    ride.ground
    Explosion2Code reef.blast.ground, 0, 12
    ground.wreck pat.reef.barge.wreck, EFFECT.MEDIUM.BLAST
    sound EFFECT.WATER
    wait BARGE.SETTLE
    CalcWorkCode SET.IMM, barge.zoom, ZOOM.ONE
    CalcWorkCode SET.IMM, barge.zoom + 1, ZOOM.ONE
reef.barge.sinking:
    CalcWorkCode SUB.IMM, barge.zoom, BARGE.SINK.STEP
    CalcWorkCode SUB.IMM, barge.zoom + 1, BARGE.SINK.STEP
    FunctionCallCode FNC.ZOOM.BY.WORK, barge.zoom
    wait BARGE.SINK.PACE
    JumpCompareCode REG.GT.IMM, barge.zoom, BARGE.SUNK, reef.barge.sinking
    ObjUndispCode
    wait REEF.LONG.WAIT
    end

# ---------------------------------------------------------------------------------------------------
# Crawler: crosses the causeway from arg.side's edge while the ground carries it down, firing pairs of
# needles at the nearest ship.

const CRAWLER.FROM.MIDDLE = 128
const CRAWLER.SPEED = 6    # along the causeway, over the ground's own movement
const CRAWLER.PAUSE = 72
const CRAWLER.PAIR = 0x0208
const FACING.MIRRORED = 2  # AnmInvSetCode: mirrored across the playfield
const TRACK.THREAD = 2

const crawler.heading = 8

    align 4
reef.crawler:
    enemy.args
    CalcWorkCode SET.IMM, arg.x, -CRAWLER.FROM.MIDDLE
    CalcWorkCode MUL.REG, arg.x, arg.side
    CalcWorkCode ADD.IMM, arg.x, PLAYFIELD.MIDDLE
    PosSetCode POS.REG, arg.x, arg.y
    ride.ground
    enemy.become reef.crawler.data, reef.crawler.box, pat.reef.crawler, CLASS.GROUND, OUT.MARGIN.32
    CalcWorkCode SET.IMM, crawler.heading, ANGLE.RIGHT
    JumpCompareCode REG.EQ.IMM, arg.side, FROM_LEFT, reef.crawler.set.off
    CalcWorkCode SET.IMM, crawler.heading, ANGLE.LEFT
    AnmInvSetCode FACING.MIRRORED
reef.crawler.set.off:
    SubSeqAwakeCode TRACK.THREAD, reef.crawler.track, 0
reef.crawler.patrol:
    wait CRAWLER.PAUSE
    unless.firing.height reef.crawler.patrol
    FireCode reef.shot.needle, CRAWLER.PAIR, 0, 0, FIRE.FROM.TASK, AIM.PLAYER, BULLET.NEEDLE
    JumpCode reef.crawler.patrol

# The crawler's own way along the causeway, an offset to the ground's movement.
reef.crawler.track:
    angle.from crawler.heading
    SpeedSetCode CRAWLER.SPEED
    wait REEF.LONG.WAIT
    end

reef.crawler.down:
    ground.wreck pat.reef.crawler.wreck, EFFECT.MEDIUM.BLAST
    wait REEF.LONG.WAIT
    end
