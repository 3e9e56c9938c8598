// The packer's commands: each builds one product of the package from its sources and writes its outputs
// only when the whole product is good, so a mistake in a source leaves the last good output in place.
// A command returns the process's exit status: 0 done, 1 a mistake in a source (already printed as
// "file:line: message"), 2 a bad command line.
#pragma once

#include <span>
#include <string_view>

namespace pack {

using Arguments = std::span<const std::string_view>;

int RunSprites(Arguments args);  // arcade sprites: tiles into a graphics image, cells and palettes as source
int RunGround(Arguments args);   // ground strips: map tiles into "rom/Map.img", map records as source
int RunImage(Arguments args);    // scripts and tables: the enciphered data image "rom/res.bin"
int RunConstants(Arguments args);  // prices and rewards: the enciphered constants file "rom/seq.bin"
int RunSheet(Arguments args);      // the front-end drawing: hd and sd sheets, property lists, bitmap fonts

}  // namespace pack
