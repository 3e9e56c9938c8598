// harvond-pack: builds the game's package from the sources under assets/, one product per call.
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "pack/commands.h"
#include "storage/keys.h"

namespace {

struct Command {
    std::string_view name;
    int (*run)(pack::Arguments);
    std::string_view builds;
};

constexpr std::array kCommands{
    Command{"sprites", &pack::RunSprites, "arcade sprites into a graphics image"},
    Command{"ground", &pack::RunGround, "ground strips into the map image and map records"},
    Command{"image", &pack::RunImage, "the enciphered data image from scripts and tables"},
    Command{"constants", &pack::RunConstants, "the enciphered constants file from JSON"},
    Command{"sheet", &pack::RunSheet, "front-end sheets, property lists and bitmap fonts"},
};

int Usage() {
    std::fprintf(stderr, "usage: harvond-pack COMMAND [ARGUMENTS]\n");
    for (const Command& c : kCommands)
        std::fprintf(stderr, "  %-10.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.builds.size()), c.builds.data());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    // The packaged data files are enciphered under the whole data key, which the game assembles from
    // these four pieces before it deciphers them.
    storage::zipKey1();
    storage::zipKey2();
    storage::zipKey3();
    storage::zipKey4();
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const Command& c : kCommands)
        if (c.name == argv[1]) return c.run(args);
    return Usage();
}
