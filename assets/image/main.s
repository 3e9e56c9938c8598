# The data image, in the order it is laid out: the image header, the pattern cells of every graphics image
# in one run, the generated palettes and ground maps, the sequence header at its fixed place, and then the
# tables, records and scripts of the system, the planes and the stages.
# "gen/NAME.s" files are written by the sprite and ground packers; the image command finds them.

const image.first = 0x34000                 # the address the image's first byte stands for
const sequence.header.offset = 0x6B92C      # where the game looks for the sequence header
const stage.layouts = 16                    # root scripts: eight stages in each of two loops

# Fields of the image header, by offset.
const image.header.map.count = 0x12         # 16 bits: BG maps
const image.header.pattern.count = 0x1C     # 16 bits: patterns of every image
const image.header.map.table = 0x24         # the BG map table
const image.header.pattern.cells = 0x30     # the pattern cell table
const image.header.size = 0x34

# Fields of the sequence header, by offset: each the address of a table.
const sequence.stage.scripts = 0x00
const sequence.screen.scripts = 0x08
const sequence.constants = 0x14
const sequence.small.font = 0x18
const sequence.system.graphics = 0x1C
const sequence.test.data = 0x20
const sequence.animations = 0x2C
const sequence.ships = 0x30
const sequence.main.shots = 0x34
const sequence.large.font = 0x38
const sequence.header.size = 0x3C

# A header field: the value at its offset from the start of its header.
macro header.word header, offset, value
    org header + offset
    word value
end
macro header.address header, offset, target
    org header + offset
    address target
end

image.header:
    header.word    image.header, image.header.map.count, map.count
    header.word    image.header, image.header.pattern.count, image.patterns
    header.address image.header, image.header.map.table, map.table
    header.address image.header, image.header.pattern.cells, pattern.cells
    org image.header + image.header.size

# ByteOrder walks the patterns of every image as one table from here.
    align 4
pattern.cells:
    include "gen/base.cells.s"
    include "gen/stage0.cells.s"
    include "gen/stage1.cells.s"
    include "gen/stage2.cells.s"
    include "gen/stage3.cells.s"
    include "gen/stage4.cells.s"
    include "gen/stage5.cells.s"
    include "gen/stage6.cells.s"
    include "gen/stage7.cells.s"
    include "gen/logos.cells.s"
    include "gen/logom.cells.s"
    include "gen/logoe.cells.s"
    include "gen/white.cells.s"
    include "gen/dagger.cells.s"
const stage.patterns = stage0.patterns + stage1.patterns + stage2.patterns + stage3.patterns + stage4.patterns + stage5.patterns + stage6.patterns + stage7.patterns
const screen.patterns = logos.patterns + logom.patterns + logoe.patterns
const image.patterns = base.patterns + stage.patterns + screen.patterns + white.patterns + dagger.patterns

    align 4
    include "gen/base.data.s"
    include "gen/stage0.data.s"
    include "gen/stage1.data.s"
    include "gen/stage2.data.s"
    include "gen/stage3.data.s"
    include "gen/stage4.data.s"
    include "gen/stage5.data.s"
    include "gen/stage6.data.s"
    include "gen/stage7.data.s"
    include "gen/logos.data.s"
    include "gen/logom.data.s"
    include "gen/logoe.data.s"
    include "gen/white.data.s"
    include "gen/dagger.data.s"
    align 4
    include "gen/ground.s"

    org image.first + sequence.header.offset
sequence.header:
    header.address sequence.header, sequence.stage.scripts, stage.table
    header.address sequence.header, sequence.screen.scripts, screen.table
    header.address sequence.header, sequence.constants, const.table
    header.address sequence.header, sequence.small.font, font.small.record
    header.address sequence.header, sequence.system.graphics, sysgraph.table
    header.address sequence.header, sequence.test.data, test.table
    header.address sequence.header, sequence.animations, anm.table
    header.address sequence.header, sequence.ships, jiki.table
    header.address sequence.header, sequence.main.shots, shot.table
    header.address sequence.header, sequence.large.font, font.large.cell
    org sequence.header + sequence.header.size

# The root script of each stage layout, 0-7 the first loop and 8-15 the second. Only stage 0 is made so
# far: until the other stages are, every layout plays it.
    align 4
stage.table:
    address stage.0.root    # layout 0
    address stage.0.root    # layouts 1-7: stage 0 until they are made
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root    # layouts 8-15: the second loop, stage 0 until they are made
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root
    address stage.0.root
    org stage.table + 4 * stage.layouts     # sixteen, no more

    align 4
    include "../system/system.s"
    align 4
    include "../planes/planes.s"
    align 4
    include "../stages/0/stage.s"
    align 4
    include "../stages/0/ground.s"          # the ground packer's owner: stage.0.ground

image.end:
