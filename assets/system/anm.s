# The animation table (AnmPtr): for each word the first pattern of a sub-animation. A sub-animation
# walks on through the patterns that follow its first one, so a frame series is listed word by word
# where the game numbers its frames, and by its first frame where the next word starts something else.
anm.table:
    # 0-14: explosion type 1: small, fire and smoke
    address pat.expl.small.0, pat.expl.small.1, pat.expl.small.2, pat.expl.small.3
    address pat.expl.small.4, pat.expl.small.5, pat.expl.small.6, pat.expl.small.7
    address pat.expl.small.8, pat.expl.small.9, pat.expl.small.10, pat.expl.small.11
    address pat.expl.small.12, pat.expl.small.13, pat.expl.small.14
    # 15-29: explosion type 2: medium
    address pat.expl.medium.0, pat.expl.medium.1, pat.expl.medium.2, pat.expl.medium.3
    address pat.expl.medium.4, pat.expl.medium.5, pat.expl.medium.6, pat.expl.medium.7
    address pat.expl.medium.8, pat.expl.medium.9, pat.expl.medium.10, pat.expl.medium.11
    address pat.expl.medium.12, pat.expl.medium.13, pat.expl.medium.14
    # 30-45: explosion type 3: large
    address pat.expl.large.0, pat.expl.large.1, pat.expl.large.2, pat.expl.large.3
    address pat.expl.large.4, pat.expl.large.5, pat.expl.large.6, pat.expl.large.7
    address pat.expl.large.8, pat.expl.large.9, pat.expl.large.10, pat.expl.large.11
    address pat.expl.large.12, pat.expl.large.13, pat.expl.large.14, pat.expl.large.15
    # 46-57: explosion type 4: a puff of smoke and sparks
    address pat.expl.puff.0, pat.expl.puff.1, pat.expl.puff.2, pat.expl.puff.3
    address pat.expl.puff.4, pat.expl.puff.5, pat.expl.puff.6, pat.expl.puff.7
    address pat.expl.puff.8, pat.expl.puff.9, pat.expl.puff.10, pat.expl.puff.11
    # 58-75: hit spark
    address pat.spark.0, pat.spark.1, pat.spark.2, pat.spark.3
    address pat.spark.4, pat.spark.5, pat.spark.6, pat.spark.7
    address pat.spark.8, pat.spark.9, pat.spark.10, pat.spark.11
    address pat.spark.12, pat.spark.13, pat.spark.14, pat.spark.15
    address pat.spark.16, pat.spark.17
    # 76: damage mark of a ship: its frames follow in the cell table
    address pat.damage.0
    # 77-86: small ring
    address pat.ring.0, pat.ring.1, pat.ring.2, pat.ring.3
    address pat.ring.4, pat.ring.5, pat.ring.6, pat.ring.7
    address pat.ring.8, pat.ring.9
    address 0    ; 87: unused
    # 88-95: debris piece type 0
    address pat.debris.0.0, pat.debris.0.1, pat.debris.0.2, pat.debris.0.3
    address pat.debris.0.4, pat.debris.0.5, pat.debris.0.6, pat.debris.0.7
    # 96-103: debris piece type 1
    address pat.debris.1.0, pat.debris.1.1, pat.debris.1.2, pat.debris.1.3
    address pat.debris.1.4, pat.debris.1.5, pat.debris.1.6, pat.debris.1.7
    # 104-111: debris piece type 2
    address pat.debris.2.0, pat.debris.2.1, pat.debris.2.2, pat.debris.2.3
    address pat.debris.2.4, pat.debris.2.5, pat.debris.2.6, pat.debris.2.7
    # 112-119: debris piece type 3
    address pat.debris.3.0, pat.debris.3.1, pat.debris.3.2, pat.debris.3.3
    address pat.debris.3.4, pat.debris.3.5, pat.debris.3.6, pat.debris.3.7
    # 120-127: debris piece type 4
    address pat.debris.4.0, pat.debris.4.1, pat.debris.4.2, pat.debris.4.3
    address pat.debris.4.4, pat.debris.4.5, pat.debris.4.6, pat.debris.4.7
    # 128-135: debris piece type 5
    address pat.debris.5.0, pat.debris.5.1, pat.debris.5.2, pat.debris.5.3
    address pat.debris.5.4, pat.debris.5.5, pat.debris.5.6, pat.debris.5.7
    # 136-143: debris piece type 6
    address pat.debris.6.0, pat.debris.6.1, pat.debris.6.2, pat.debris.6.3
    address pat.debris.6.4, pat.debris.6.5, pat.debris.6.6, pat.debris.6.7
    # 144-151: debris piece type 7
    address pat.debris.7.0, pat.debris.7.1, pat.debris.7.2, pat.debris.7.3
    address pat.debris.7.4, pat.debris.7.5, pat.debris.7.6, pat.debris.7.7
    # 152-159: debris piece type 8
    address pat.debris.8.0, pat.debris.8.1, pat.debris.8.2, pat.debris.8.3
    address pat.debris.8.4, pat.debris.8.5, pat.debris.8.6, pat.debris.8.7
    # 160-167: debris piece type 9
    address pat.debris.9.0, pat.debris.9.1, pat.debris.9.2, pat.debris.9.3
    address pat.debris.9.4, pat.debris.9.5, pat.debris.9.6, pat.debris.9.7
    # 168-177: debris piece type 10
    address pat.debris.10.0, pat.debris.10.1, pat.debris.10.2, pat.debris.10.3
    address pat.debris.10.4, pat.debris.10.5, pat.debris.10.6, pat.debris.10.7
    address pat.debris.10.8, pat.debris.10.9
    # 178-187: debris piece type 11
    address pat.debris.11.0, pat.debris.11.1, pat.debris.11.2, pat.debris.11.3
    address pat.debris.11.4, pat.debris.11.5, pat.debris.11.6, pat.debris.11.7
    address pat.debris.11.8, pat.debris.11.9
    # 188-189: bonus label 200
    address pat.label.p200.0, pat.label.p200.1
    # 190-191: bonus label 500
    address pat.label.p500.0, pat.label.p500.1
    # 192-193: bonus label 1000
    address pat.label.p1000.0, pat.label.p1000.1
    # 194-195: bonus label 2000
    address pat.label.p2000.0, pat.label.p2000.1
    # 196-197: bonus label 4000
    address pat.label.p4000.0, pat.label.p4000.1
    # 198-199: bonus label 10000
    address pat.label.p10000.0, pat.label.p10000.1
    # 200-201: power-up label
    address pat.label.powerup.0, pat.label.powerup.1
    # 202-203: power-down label
    address pat.label.powerdown.0, pat.label.powerdown.1
    # 204-217: explosion type 5: a burst on the ground
    address pat.expl.burst.0, pat.expl.burst.1, pat.expl.burst.2, pat.expl.burst.3
    address pat.expl.burst.4, pat.expl.burst.5, pat.expl.burst.6, pat.expl.burst.7
    address pat.expl.burst.8, pat.expl.burst.9, pat.expl.burst.10, pat.expl.burst.11
    address pat.expl.burst.12, pat.expl.burst.13
    # 218-237: explosion type 6: the end of a big machine
    address pat.expl.huge.0, pat.expl.huge.1, pat.expl.huge.2, pat.expl.huge.3
    address pat.expl.huge.4, pat.expl.huge.5, pat.expl.huge.6, pat.expl.huge.7
    address pat.expl.huge.8, pat.expl.huge.9, pat.expl.huge.10, pat.expl.huge.11
    address pat.expl.huge.12, pat.expl.huge.13, pat.expl.huge.14, pat.expl.huge.15
    address pat.expl.huge.16, pat.expl.huge.17, pat.expl.huge.18, pat.expl.huge.19
    # 238: bullet-erase flash: its frames follow in the cell table
    address pat.erase.a.0
    # 239: bullet-erase flash: its frames follow in the cell table
    address pat.erase.b.0
    # 240: bullet-erase flash: its frames follow in the cell table
    address pat.erase.c.0
    # 241: bullet-erase flash: its frames follow in the cell table
    address pat.erase.d.0
    # 242: bullet-erase flash: its frames follow in the cell table
    address pat.erase.e.0
const anm.words = 243
    org anm.table + 4 * anm.words     # no more words than the game numbers
