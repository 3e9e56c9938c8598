// Scaffolding until the command is written.
#include <cstdio>

#include "pack/commands.h"

namespace pack {

int RunSprites(Arguments) {
    std::fprintf(stderr, "harvond-pack: sprites is not built yet\n");
    return 2;
}

}  // namespace pack
