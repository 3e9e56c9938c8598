// Scaffolding until the command is written.
#include <cstdio>

#include "pack/commands.h"

namespace pack {

int RunGround(Arguments) {
    std::fprintf(stderr, "harvond-pack: ground is not built yet\n");
    return 2;
}

}  // namespace pack
