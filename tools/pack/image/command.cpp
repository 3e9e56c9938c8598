// Scaffolding until the command is written.
#include <cstdio>

#include "pack/commands.h"

namespace pack {

int RunImage(Arguments) {
    std::fprintf(stderr, "harvond-pack: image is not built yet\n");
    return 2;
}

}  // namespace pack
