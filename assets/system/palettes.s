# The palettes the arcade substitutes for a sprite's own: flash (16, a hit), blink (32, alternate frames)
# and shadow (48, the dark copy under what flies), and the loader of every system palette. A colour is
# stored red, green, blue, then a fourth byte that only colour lists use (nonzero marks a list's last).
const palette.flash = 16
const colour.last = 1               ; fourth byte of a colour list's last colour
const palette.block.skip = 0xFFFFFFFF

# Near white with a cold edge, so a flashing machine still reads as a shape.
pal.flash:
    long 0x00000000, 0xFFFFFF00, 0xF4F8FF00, 0xE8F0FF00, 0xDCE6FA00, 0xFFFFFF00, 0xF8FBFF00, 0xECF2FF00
    long 0xE0EAFA00, 0xD4E0F400, 0xFFFFFF00, 0xF0F6FF00, 0xE4ECFA00, 0xFFFFFF00, 0xFAFCFF00, 0xC8D4EC00

# Heat: deep red to yellow-white, for what blinks between its own colours and these.
pal.blink:
    long 0x00000000, 0x5A0A0800, 0x7A140C00, 0x9A201000, 0xBA301400, 0xD8441800, 0xF0602000, 0xFF7E2800
    long 0xFF9A3400, 0xFFB44800, 0xFFCA6400, 0xFFDC8800, 0xFFEAAC00, 0xFFF4D000, 0xFFFCEC00, 0x3C060600

# Blue-black, darkest in the middle pens: a shadow reads as a dim, cool patch of the ground under it.
pal.shadow:
    long 0x00000000, 0x10142400, 0x0E122000, 0x0C101C00, 0x0A0E1A00, 0x0A0C1800, 0x080A1600, 0x08081400
    long 0x06081200, 0x08081400, 0x0A0C1800, 0x0C101C00, 0x0E122000, 0x10142400, 0x12182800, 0x141A2C00

# The item palette's colour 14 during play: a glint that runs through gold to white and back.
cycle.items:
    long 0xE0A02000, 0xF4C03800, 0xFFD85800, 0xFFEC9000, 0xFFFAD800, 0xFFEC9000, 0xFFD85800
    long 0xF4C03800 | colour.last

# Palette block lists: one entry a palette from the block's first, skipping those left as they are.
macro palettes.skip.3
    address palette.block.skip, palette.block.skip, palette.block.skip
end
macro palettes.skip.5
    address palette.block.skip, palette.block.skip, palette.block.skip, palette.block.skip, palette.block.skip
end

# The fixed palettes, each alone in its block of sixteen.
palettes.fixed:
    address pal.flash
    palettes.skip.5
    palettes.skip.5
    palettes.skip.5
    address pal.blink
    palettes.skip.5
    palettes.skip.5
    palettes.skip.5
    address pal.shadow
    address 0

# Two palettes the game names for system pictures outside the system's range: a lost ship's debris is
# drawn in palette 35 and a bullet-erase flash in palette 77, whatever their frames' own palettes are.
# They get the colours of the palettes those frames were made with.
const palette.debris.bank = 35
const palette.erase.bank = 77
const palette.block = 16            ; palettes a block list's first entry stands for
palettes.debris:                    ; from 32
    palettes.skip.3
    address pal.system.debris
    address 0
palettes.erase:                     ; from 64
    palettes.skip.5
    palettes.skip.5
    palettes.skip.3
    address pal.system.spark
    address 0

# Every palette of Base.img (the system's and the planes'), then the fixed ones over them and the two
# borrowed ones.
system.palettes:
    CallCode load.base.palettes
    PltBlockSetCode palette.flash, palettes.fixed
    PltBlockSetCode palette.debris.bank - palette.debris.bank % palette.block, palettes.debris
    PltBlockSetCode palette.erase.bank - palette.erase.bank % palette.block, palettes.erase
    RetCode
