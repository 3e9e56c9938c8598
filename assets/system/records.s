# The system's records: the drops' item data, the hit boxes of bullets and items, and the pieces a lost
# ship breaks into.

# Hit-box lists: offset x and y from the owner (playfield pixels, y upward), then flags, width, the
# list's box count (read from the first box) and height.
const hit.attacker = 0x01
const hit.target = 0x02
const hit.contact = 0x04
macro hit.box x, y, flags, width, height
    word x, y
    bytes flags, width, 1, height
end

hit.bullet.small:
    hit.box -3, -3, hit.attacker, 6, 6
hit.bullet.needle:                  # the needle twirls: its core
    hit.box -3, -3, hit.attacker, 6, 6
hit.bullet.orb:
    hit.box -5, -5, hit.attacker, 10, 10
hit.item:                           # generous: an item is there to be taken
    hit.box -12, -12, hit.contact, 24, 24

# Item data: speed (16.16), aim, kind, hit box. Aim 0 sends a new item toward its gathering row. A gold
# bar with a speed falls straight at it (upward when positive); speed 0 would make it ride its carrier.
const item.kind.power = 1
const item.kind.bomb = 2
const item.kind.gold = 3
const item.aim.gather = 0
const item.drop.speed = 0x18000     ; 1.5 pixels a frame
const item.gold.fall = -0x10000     ; one pixel a frame, down the playfield
macro item.record speed, kind
    long speed
    word item.aim.gather, kind
    address hit.item
end

item.powerup:
    item.record item.drop.speed, item.kind.power
item.bomb:
    item.record item.drop.speed, item.kind.bomb
item.gold:
    item.record item.gold.fall, item.kind.gold

# Debris: a list of {piece, frames before the next piece}, ended by address 0; a piece is its offset
# from the ship, its type (0-11: the pictures of the animation table), the angle it flies at, frames per
# picture, speed (1/16 pixel a frame) and how much it slows every four frames.
macro debris.entry piece, delay
    address piece
    word delay, 0
end
macro debris.piece x, y, type, angle, period, speed, slowing
    bytes x, y, type, angle
    word period, speed, slowing
end

debris.ship:
    debris.entry debris.ship.canopy, 0
    debris.entry debris.ship.wing.left, 0
    debris.entry debris.ship.wing.right, 1
    debris.entry debris.ship.plate.1, 0
    debris.entry debris.ship.plate.2, 2
    debris.entry debris.ship.spar, 0
    debris.entry debris.ship.bolt.1, 1
    debris.entry debris.ship.bolt.2, 0
    debris.entry debris.ship.fin, 2
    debris.entry debris.ship.tank, 0
    debris.entry debris.ship.shard.1, 3
    debris.entry debris.ship.shard.2, 0
    address 0

debris.ship.canopy:
    debris.piece 0, 6, 10, 0, 4, 40, 2
debris.ship.wing.left:
    debris.piece -8, 0, 11, 196, 4, 44, 2
debris.ship.wing.right:
    debris.piece 8, 0, 11, 60, 4, 44, 2
debris.ship.plate.1:
    debris.piece -4, -4, 0, 160, 3, 52, 3
debris.ship.plate.2:
    debris.piece 4, 4, 1, 32, 3, 48, 3
debris.ship.spar:
    debris.piece 0, -6, 2, 128, 3, 36, 2
debris.ship.bolt.1:
    debris.piece -2, 2, 3, 224, 2, 60, 4
debris.ship.bolt.2:
    debris.piece 2, -2, 4, 96, 2, 60, 4
debris.ship.fin:
    debris.piece 0, -8, 5, 144, 3, 32, 2
debris.ship.tank:
    debris.piece 6, -4, 6, 80, 4, 28, 1
debris.ship.shard.1:
    debris.piece -6, 4, 7, 240, 2, 56, 3
debris.ship.shard.2:
    debris.piece 6, 6, 8, 16, 2, 56, 3
