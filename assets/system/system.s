# The system content of the data image: the tables the sequence header leads to (SysGraph, AnmPtr,
# ConstTbl, the screen scripts, the test data, the fonts' records), the system palettes and their loader,
# the screens' scripts and texts, and the records of bullets, items and debris. It refers to the sprite
# packer's labels of Base.img (pat.*, load.base.palettes) and to the planes' (planes.*, tune.*), so the
# image includes it after the pattern cells.
include "charset.s"
include "texts.s"
include "palettes.s"
include "records.s"
include "sysgraph.s"
include "anm.s"
include "constants.s"
include "screens.s"

# The fonts. A text glyph is the tile numbered by its code (the text font's sheet opens Base.img). The
# small font's record gives, in its tile word, the tile that shows code 32, so that the small font prints
# the text font's glyphs. The large font's record is the one cell of its sheet, whose tile k shows code k.
const font.text.space.tile = 32
font.small.record:
    word 0, 0, 0, 0, 0              ; position, size, palette and depth: only the tile word is read
    word font.text.space.tile
const font.large.cell = pat.font.large
