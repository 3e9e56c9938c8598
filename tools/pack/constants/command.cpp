// Scaffolding until the command is written.
#include <cstdio>

#include "pack/commands.h"

namespace pack {

int RunConstants(Arguments) {
    std::fprintf(stderr, "harvond-pack: constants is not built yet\n");
    return 2;
}

}  // namespace pack
