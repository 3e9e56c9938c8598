# The reef's fliers: skimmers that sweep in formation, drones that dive, and the heavier gunship.

# ---------------------------------------------------------------------------------------------------
# Skimmer: comes in level from one side, swings round in a half circle down the screen and leaves by the
# side it came from, firing once at the bottom of the swing. A wave follows its leader's path.

const SKIMMER.START.Y = 292
const SKIMMER.START.FROM.MIDDLE = 128  # the side edge, just off the screen
const SKIMMER.SPEED = 40               # 2.5 pixels a frame
const SKIMMER.TURN = 2                 # the half circle takes 64 frames
const SKIMMER.STRAIGHT = 48
const SKIMMER.HALF.SWING = 32
const SKIMMER.LINGER = 120             # long enough to leave the screen
const PLAYFIELD.MIDDLE = 112

const skimmer.heading = 8
const skimmer.turn = 9
const skimmer.facing = 10

    align 4
reef.skimmer:
    enemy.args
    CalcWorkCode SET.IMM, arg.x, -SKIMMER.START.FROM.MIDDLE
    CalcWorkCode MUL.REG, arg.x, arg.side
    CalcWorkCode ADD.IMM, arg.x, PLAYFIELD.MIDDLE
    CalcWorkCode SET.IMM, arg.y, SKIMMER.START.Y
    PosSetCode POS.REG, arg.x, arg.y
    enemy.become reef.skimmer.data, reef.skimmer.box, pat.reef.skimmer.0, CLASS.AIR, OUT.MARGIN.32
    # Heading into the screen: right from the left edge, left from the right one.
    CalcWorkCode SET.IMM, skimmer.heading, -ANGLE.RIGHT
    CalcWorkCode MUL.REG, skimmer.heading, arg.side
    CalcWorkCode ADD.IMM, skimmer.heading, ANGLE.DOWN
    CalcWorkCode SET.IMM, skimmer.turn, SKIMMER.TURN
    CalcWorkCode MUL.REG, skimmer.turn, arg.side
    angle.from skimmer.heading
    SpeedSetCode SKIMMER.SPEED
    face pat.reef.skimmer.0, skimmer.heading, skimmer.facing
    wait SKIMMER.STRAIGHT
    CallCode reef.skimmer.swing
    FireCode reef.shot.slow, SINGLE, 0, 0, FIRE.FROM.TASK, AIM.PLAYER, BULLET.SMALL
    CallCode reef.skimmer.swing
    wait SKIMMER.LINGER
    end

reef.skimmer.swing:
    LoopCountSetCode SKIMMER.HALF.SWING
reef.skimmer.swing.step:
    CalcWorkCode ADD.REG, skimmer.heading, skimmer.turn
    angle.from skimmer.heading
    face pat.reef.skimmer.0, skimmer.heading, skimmer.facing
    wait 1
    LoopCode reef.skimmer.swing.step
    RetCode

reef.skimmer.down:
    ObjUndispCode
    Explosion2Code reef.blast.small, 0, 0
    sound EFFECT.SMALL.BLAST
    ScoreAddCode
    CallCode enemy.drop
    end

# ---------------------------------------------------------------------------------------------------
# Drone: drops in over arg.x (members of a wave side by side), slows, aims itself at the nearest ship,
# fires a needle and dives along that line.

const DRONE.START.Y = 340
const DRONE.SPACING = 36
const DRONE.DROP.SPEED = 28  # 1.75 pixels a frame
const DRONE.HOVER.SPEED = 6
const DRONE.DIVE.SPEED = 72
const DRONE.SLOWING = 2      # speed words every frame
const DRONE.SPEEDING = 4
const DRONE.DROP.TIME = 46
const DRONE.AIM.TIME = 24
const DRONE.DIVE.TIME = 240
const DRONE.ROTOR.FRAMES = 8
const DRONE.ROTOR.PACE = 2

const drone.aim = 8

    align 4
reef.drone:
    enemy.args
    CalcWorkCode MUL.IMM, arg.index, DRONE.SPACING
    CalcWorkCode ADD.REG, arg.x, arg.index
    CalcWorkCode SET.IMM, arg.y, DRONE.START.Y
    PosSetCode POS.REG, arg.x, arg.y
    SetDtCode reef.drone.data, DATA_ENEMY
    SetHitAreaCode reef.drone.box
    OutAreaSetCode OUT.MARGIN.32
    AnmPrtSetCode CLASS.AIR
    animate pat.reef.drone.0, DRONE.ROTOR.FRAMES, DRONE.ROTOR.PACE
    AngleSetCode ANGLE.DOWN
    SpeedSetCode DRONE.DROP.SPEED
    wait DRONE.DROP.TIME
    SpeedChange2Code DRONE.HOVER.SPEED, 1, DRONE.SLOWING
    wait DRONE.AIM.TIME
    FunctionCallCode FNC.JK.ANGLE, drone.aim << 16 | JK.NEAREST
    angle.from drone.aim
    FireCode reef.shot.needle, SINGLE, 0, 0, FIRE.FROM.TASK, AIM.REGISTER | drone.aim, BULLET.NEEDLE
    SpeedChangeCode DRONE.DIVE.SPEED, 1, DRONE.SPEEDING
    wait DRONE.DIVE.TIME
    end

reef.drone.down:
    ObjUndispCode
    Explosion2Code reef.blast.small, 0, 0
    sound EFFECT.SMALL.BLAST
    ScoreAddCode
    CallCode enemy.drop
    end

# ---------------------------------------------------------------------------------------------------
# Gunship: lowers itself to a firing height over arg.x, fires three fans at the nearest ship, and climbs
# away again.

const GUNSHIP.START.Y = 352
const GUNSHIP.DESCENT = 24       # 1.5 pixels a frame, down to a firing height near 220
const GUNSHIP.DESCENT.TIME = 64
const GUNSHIP.BRAKING = 2        # frames a speed word
const GUNSHIP.CLIMB = 12
const GUNSHIP.FANS = 3
const GUNSHIP.FAN = 0x0510  # five bullets, 16 steps apart
const GUNSHIP.NOSE = -22    # where the guns sit, below the middle
const GUNSHIP.PAUSE = 54
const GUNSHIP.LEAVE.TIME = 400

    align 4
reef.gunship:
    enemy.args
    CalcWorkCode SET.IMM, arg.y, GUNSHIP.START.Y
    PosSetCode POS.REG, arg.x, arg.y
    enemy.become reef.gunship.data, reef.gunship.box, pat.reef.gunship, CLASS.AIR, OUT.MARGIN.64
    AngleSetCode ANGLE.DOWN
    SpeedSetCode GUNSHIP.DESCENT
    wait GUNSHIP.DESCENT.TIME
    SpeedChange2Code 0, GUNSHIP.BRAKING, 1
    LoopCountSetCode GUNSHIP.FANS
reef.gunship.volley:
    wait GUNSHIP.PAUSE
    FireCode reef.shot.fan, GUNSHIP.FAN, 0, GUNSHIP.NOSE, FIRE.FROM.TASK, AIM.PLAYER, BULLET.NEEDLE
    LoopCode reef.gunship.volley
    wait GUNSHIP.PAUSE
    AngleSetCode ANGLE.UP
    SpeedSetCode GUNSHIP.CLIMB
    wait GUNSHIP.LEAVE.TIME
    end

reef.gunship.down:
    ObjUndispCode
    Explosion2Code reef.blast.large, 0, 0
    Explosion2Code reef.blast.small, -14, 8
    Explosion2Code reef.blast.small, 12, -6
    sound EFFECT.MEDIUM.BLAST
    ScoreAddCode
    CallCode enemy.drop
    end
