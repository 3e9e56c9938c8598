# What the six planes' sources share: fixed point, hit-box flags, the record shapes as macros, and the
# script words the charge shots, bombs and options use.

const planes.fx = 65536                      # 1.0 in 16.16
const planes.turn = 256                      # angle steps per turn; 0 is up the screen, 64 to the right

# Hit-box flags.
const planes.hit.attacker = 1
const planes.hit.target = 2
const planes.hit.contact = 4
const planes.hit.ship = planes.hit.target | planes.hit.contact        # struck by bullets, touches enemies and items

# Shot kinds of script shots and bomb records.
const planes.kind.sub = 1                    # counted among the owner's sub shots on screen
const planes.kind.charge = 2
const planes.kind.bomb = 3
# Script-shot types: one fixed picture, or a picture by the shot's direction.
const planes.seqshot.fixed = 0
const planes.seqshot.by.angle = 2
const planes.lance.frames = 4                # direction pictures per quarter turn, 0 to 4

# SetDtCode: the task becomes a player-side bomb.
const planes.data.player.side = 2
# AnmSetDispCode animation modes.
const planes.anim.once = 1
# Script functions.
const planes.fnc.charge.shot.end = 41

# Compare and calculate words (comparison or operation, mode of A or destination, mode of B).
const planes.cmp.local.eq.imm = 0x0290
const planes.cmp.local.ne.imm = 0x0090
const planes.cmp.local.ge.imm = 0x0A90
const planes.calc.local.set.local = 0x0099
const planes.calc.local.set.imm = 0x0090
const planes.calc.local.add.imm = 0x0290
const planes.calc.local.rem.imm = 0x0B90

# LocalWork words the game fills.
const planes.work.charge.level = 0           # charge shots: the level reached, 1 to 3
const planes.work.charge.player = 1          # charge shots: the player
const planes.work.charge.end = 4             # the holding charge shot: set when the stage asks it to end
const planes.work.bomb.player = 0            # bombs
const planes.work.option.level = 0           # options: the sub-shot level
const planes.work.option.sequence = 2        # options: 1 to the sub-shot level, left on odd, right on even
const planes.work.option.player = 22
const planes.work.scratch = 3

# A hit box of a list: offset from the owner, flags, size; `count` is read from the first box only.
macro planes.hitbox x, y, flags, width, height, count
    word x, y
    bytes flags, width, count, height
end

# A centred single box.
macro planes.hitlist1 flags, width, height
    planes.hitbox -(width / 2), -(height / 2), flags, width, height, 1
end

# The four speeds of a ship record: straight, and the two components of a diagonal (speed / sqrt 2).
macro planes.ship.speeds speed
    long speed, speed, speed * 181 / 256, speed * 181 / 256
end

# One main-shot level of a ShotDt table.
macro planes.shot.level patterns, damage, per.volley, main.limit, sub.limit, sub.per.volley
    address patterns
    long damage
    word per.volley, main.limit, sub.limit, sub.per.volley
end

# One shot of a volley: its three pictures (by volley counter), hit boxes, speed, angle, offset.
macro planes.volley.shot pictures, hits, speed, angle, dx, dy
    address pictures, hits
    long speed
    word angle & (planes.turn - 1), dx, dy
end

# A script-shot record.
macro planes.seqshot type, frames, pictures, hits, damage, speed, kind
    word type, frames
    address pictures, hits
    long damage, speed
    word kind
end

# A missile, explosion or drifting-shot record: animation, hit boxes, pictures and frames per picture.
macro planes.anim.record animation, hits, pictures, period, damage
    address animation, hits
    word 0, pictures, period, 0
    long damage
end

# A bomb's data record: its launching character, damage per blast and what it shows after a hit.
macro planes.bomb.record character, damage, after.hit
    word character, 0
    long damage
    address after.hit, after.hit
    word planes.kind.bomb
end
