# The system graphics table (SysGraph): one address per entry the game reads by number. Entries nothing
# reads stay 0. The planes' own entries (sub-shot tables, portraits, icons) are the planes' labels.
sysgraph.table:
    address pat.system.boot          # 0: the hidden object placed at boot
    address 0, 0                     # 1-2: unused
    address pat.bullet.small.0       # 3: enemy bullet kind 0; its nine tiles follow the first
    address pat.bullet.needle.0      # 4: kind 1
    address pat.bullet.orb.0         # 5: kind 2
    address 0, 0, 0, 0, 0, 0, 0, 0   # 6-13: unused
    address 0, 0, 0, 0, 0, 0, 0, 0   # 14-21: unused
    address 0, 0, 0, 0, 0, 0         # 22-27: unused
    address select.script            # 28: the select screen's script
    address 0, 0, 0                  # 29-31: unused
    address planes.subshot.32        # 32: aimed-shot records by sub-shot level
    address planes.subshot.33        # 33: their angles without a target
    address planes.subshot.34        # 34: missiles, explosions, launch offset
    address 0                        # 35: the name-entry font, which this game does not show
    address 0, 0                     # 36-37: unused
    address planes.portrait.1        # 38-43: the six planes' portraits by character
    address planes.portrait.2
    address planes.portrait.3
    address planes.portrait.4
    address planes.portrait.5
    address planes.portrait.6
    address 0                        # 44: unused
    address planes.icon.1            # 45: the character icons, one frame per character
    address planes.subshot.46        # 46-48: the sub-shot tables of characters 4, 5 and 0
    address planes.subshot.47
    address planes.subshot.48
    address 0, 0, 0                  # 49-51: unused
    address pat.item.gold.0          # 52: gold bar, eight frames
    address pat.item.power.0         # 53: power-up, eight frames, then the bomb's eight
    address debris.ship              # 54: the pieces a lost ship breaks into
    address hit.bullet.small         # 55-57: hit boxes of bullet kinds 0, 1 and 2
    address hit.bullet.needle
    address hit.bullet.orb
    address item.powerup             # 58: the power-up a destroyed carrier drops
    address item.bomb                # 59: the bomb item
    address 0, 0, 0, 0               # 60-63: unused
    address cycle.items              # 64: colour 14 of the item palette during play
const sysgraph.entries = 65
    org sysgraph.table + 4 * sysgraph.entries     # no more entries than the game numbers
