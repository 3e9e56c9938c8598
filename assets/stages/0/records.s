# The reef's records: what each enemy is worth and how much it takes, its hit boxes, the bullets the
# machines fire and the blasts they go up in.

# ---------------------------------------------------------------------------------------------------
# Enemies. Points are paid at the easy rate a quarter, at the hardest one and a half times.

#                   label                 destroyed               timed out              linked                 hit points by rank    points  limit
enemy.data reef.skimmer.data,       reef.skimmer.down,      0,                     0,                     2, 3, 4, 5,           400,    0
enemy.data reef.drone.data,         reef.drone.down,        0,                     0,                     3, 4, 5, 6,           600,    0
enemy.data reef.gunship.data,       reef.gunship.down,      0,                     0,                     40, 48, 56, 64,       4000,   0
enemy.data reef.turret.data,        reef.turret.down,       0,                     0,                     14, 16, 18, 20,       1200,   0
enemy.data reef.barge.data,         reef.barge.down,        0,                     0,                     24, 28, 32, 36,       2000,   0
enemy.data reef.crawler.data,       reef.crawler.down,      0,                     0,                     32, 38, 44, 50,       3000,   0
enemy.data reef.dredger.crane.data, reef.dredger.crane.down, 0,                    reef.dredger.part.gone, 120, 144, 168, 192,   10000,  0
enemy.data reef.dredger.gun.data,   reef.dredger.gun.down,  0,                     reef.dredger.part.gone, 80, 96, 112, 128,     6000,   0
enemy.data reef.dredger.data,       reef.dredger.down,      reef.dredger.escape,   0,                     480, 580, 680, 780,   40000,  DREDGER.TIME.LIMIT

# ---------------------------------------------------------------------------------------------------
# Hit boxes, a little smaller than the drawings so that a graze is not a hit.

#      label                    boxes  x     y     width height flags
hitbox reef.skimmer.box,        1,     -10,  -10,  20,   20,    BOX.TARGET.CONTACT
hitbox reef.drone.box,          1,     -9,   -9,   18,   18,    BOX.TARGET.CONTACT
hitbox reef.gunship.box,        2,     -24,  -12,  48,   20,    BOX.TARGET.CONTACT
hitbox.more                            -10,  -24,  20,   44,    BOX.TARGET.CONTACT
hitbox reef.turret.box,         1,     -11,  -11,  22,   22,    BOX.TARGET
hitbox reef.barge.box,          1,     -14,  -28,  28,   56,    BOX.TARGET
hitbox reef.crawler.box,        1,     -18,  -12,  36,   24,    BOX.TARGET
hitbox reef.dredger.crane.box,  2,     -16,  -30,  32,   48,    BOX.TARGET
hitbox.more                            -12,  -40,  24,   12,    BOX.TARGET
hitbox reef.dredger.gun.box,    1,     -12,  -12,  24,   24,    BOX.TARGET
hitbox reef.dredger.core.box,   1,     -20,  -24,  40,   40,    BOX.TARGET

# ---------------------------------------------------------------------------------------------------
# Bullets. The arcade scales these speeds by rank and stage, and thins the volleys out on easy stages.

#      label                speed     change   end speed  mode
bullet reef.shot.slow,      0x20000,  0,       0,         BULLET.STEADY
bullet reef.shot.aimed,     0x26000,  0,       0,         BULLET.STEADY
bullet reef.shot.needle,    0x18000,  0x1000,  0x38000,   BULLET.SPEEDING
bullet reef.shot.fan,       0x38000,  0x2000,  0x1C000,   BULLET.SLOWING
bullet reef.shot.ring,      0x1A000,  0,       0,         BULLET.STEADY
bullet reef.shot.spiral,    0x1E000,  0,       0,         BULLET.STEADY
bullet reef.shot.orb,       0x10000,  0x0800,  0x28000,   BULLET.SPEEDING

# ---------------------------------------------------------------------------------------------------
# Blasts, by the system's explosion kinds.

const BLAST.FIRE.SMALL = 1
const BLAST.FIRE.MEDIUM = 2
const BLAST.FIRE.LARGE = 3
const BLAST.GROUND.BURST = 5
const BLAST.BIG.MACHINE = 6
const ZOOM.LARGE = 95
const ZOOM.HUGE = 127

#     label                   kind                zoom       frames  drift
blast reef.blast.small,       BLAST.FIRE.SMALL,   ZOOM.ONE,  2,      BLAST.STILL
blast reef.blast.medium,      BLAST.FIRE.MEDIUM,  ZOOM.ONE,  2,      BLAST.STILL
blast reef.blast.ground,      BLAST.GROUND.BURST, ZOOM.ONE,  3,      BLAST.DRIFTS
blast reef.blast.large,       BLAST.FIRE.LARGE,   ZOOM.LARGE, 3,     BLAST.STILL
blast reef.blast.huge,        BLAST.BIG.MACHINE,  ZOOM.HUGE, 4,      BLAST.STILL
