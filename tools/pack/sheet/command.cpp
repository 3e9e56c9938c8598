// Scaffolding until the command is written.
#include <cstdio>

#include "pack/commands.h"

namespace pack {

int RunSheet(Arguments) {
    std::fprintf(stderr, "harvond-pack: sheet is not built yet\n");
    return 2;
}

}  // namespace pack
