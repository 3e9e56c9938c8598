# Stage 0's ground: the reefs scroll under the whole stage, from the first frame to the boss.
# The stage's root script calls it once at the stage's start:
#     CallCode stage.0.ground
# It loads the ground palettes and starts the task that owns the ground layer. The task scrolls the
# stage's map list (gen/ground.s: ground.0.list) half a pixel a frame: the approach, the islands and the
# causeway take 1536 rows each (3072 frames, 51.2 seconds), so the arena is reached at frame
# stage.0.ground.arena.frame (2 minutes 33.6 seconds); the arena's piece repeats until the stage ends and
# the task is removed with the stage's tasks.

const stage.0.ground.task = 4            # task kind: a task attached to its own tile-map layer
const stage.0.ground.screens = 1         # one tile-map buffer: the ground is one screen across
const stage.0.ground.priority = 0        # under every sprite (sprites draw from priority 1 up)
const stage.0.ground.down = 128          # angle: down the playfield, which moves the view up the map
const stage.0.ground.speed = 8          # half a pixel a frame; a speed word is 1/16 pixel a frame
const stage.0.ground.arena.frame = 9216  # 4608 rows at half a pixel a frame
const stage.0.ground.hold = 30000        # frames the idle task sleeps between wakes
const stage.0.ground.at.origin = 0       # PosSetCode control word: both coordinates given as numbers

stage.0.ground:
    CallCode load.ground.palettes
    SetNewActCode stage.0.ground.task, stage.0.ground.scroll
    RetCode

# The ground task: its position is the view's (x across, y along the scroll, negated by the layer).
stage.0.ground.scroll:
    PosSetCode stage.0.ground.at.origin, 0, 0
    BgMapListSetCode ground.0.list, stage.0.ground.screens
    BgPrioSetCode stage.0.ground.priority
    BgDispOnCode
    AngleSetCode stage.0.ground.down
    SpeedSetCode stage.0.ground.speed
stage.0.ground.idle:
    wait stage.0.ground.hold
    JumpCode stage.0.ground.idle
