# The bombs' shared shape: a blast is a player-side bomb task showing the blast series; it strikes the
# first enemy it touches, erases the bullets that run into it, and after a hit burns out without a box.
# A bomb is a pattern of blasts laid down in rows from where the ship let it go.

const planes.blast.pictures = 8
const planes.blast.wait = 3                  # frames per picture
const planes.blast.life = planes.blast.pictures * planes.blast.wait
const planes.blast.size = 40
const planes.blast.task = 2                  # a plain task, made a bomb by its data

planes.blast.hits:
    planes.hitlist1 planes.hit.attacker | planes.hit.target, planes.blast.size, planes.blast.size

# What a blast does after its hit: the rest of its fire, harmless.
align 4
planes.blast.fade:
    wait planes.blast.life
    end

# The body of one blast script, for the character whose bomb record is `data`.
macro planes.blast data
    SetDtCode data, planes.data.player.side
    AnmSetDispCode pat.blast.0, planes.blast.pictures, planes.blast.wait, planes.anim.once
    SetHitAreaCode planes.blast.hits
    wait planes.blast.life
end

# Five rows of blasts, each wider than the last, a few frames apart.
const planes.bomb.row.gap = 6
macro planes.bomb.rows blast
    SeqNewActPCode planes.blast.task, blast, 0, 28
    wait planes.bomb.row.gap
    SeqNewActPCode planes.blast.task, blast, -34, 64
    SeqNewActPCode planes.blast.task, blast, 34, 64
    wait planes.bomb.row.gap
    SeqNewActPCode planes.blast.task, blast, -64, 104
    SeqNewActPCode planes.blast.task, blast, 0, 108
    SeqNewActPCode planes.blast.task, blast, 64, 104
    wait planes.bomb.row.gap
    SeqNewActPCode planes.blast.task, blast, -90, 146
    SeqNewActPCode planes.blast.task, blast, -30, 152
    SeqNewActPCode planes.blast.task, blast, 30, 152
    SeqNewActPCode planes.blast.task, blast, 90, 146
    wait planes.bomb.row.gap
    SeqNewActPCode planes.blast.task, blast, -64, 196
    SeqNewActPCode planes.blast.task, blast, 0, 202
    SeqNewActPCode planes.blast.task, blast, 64, 196
    wait planes.bomb.row.gap
    SeqNewActPCode planes.blast.task, blast, -90, 240
    SeqNewActPCode planes.blast.task, blast, -30, 246
    SeqNewActPCode planes.blast.task, blast, 30, 246
    SeqNewActPCode planes.blast.task, blast, 90, 240
    wait planes.blast.life
end
