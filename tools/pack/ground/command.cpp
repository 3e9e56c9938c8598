// harvond-pack ground --assets DIR --image FILE --source FILE
// Reads assets/stages/N/ground.manifest of every stage that has one, writes the map image (FILE, such as
// package/rom/Map.img) and the script source of the map records and ground palettes (gen/ground.s).
#include <cstdio>
#include <filesystem>
#include <string>

#include "pack/commands.h"
#include "pack/common/diagnostic.h"
#include "pack/common/output.h"
#include "pack/ground/build.h"

namespace pack {
namespace {

constexpr int kStages = 8;
constexpr const char* kManifestName = "ground.manifest";

struct Options {
    std::filesystem::path assets;
    std::filesystem::path image;
    std::filesystem::path source;
};

bool ParseOptions(Arguments args, Options& o) {
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string_view key = args[i];
        const std::filesystem::path value{std::string(args[i + 1])};
        if (key == "--assets") {
            o.assets = value;
        } else if (key == "--image") {
            o.image = value;
        } else if (key == "--source") {
            o.source = value;
        } else {
            return false;
        }
    }
    return args.size() % 2 == 0 && !o.assets.empty() && !o.image.empty() && !o.source.empty();
}

}  // namespace

int RunGround(Arguments args) {
    Options options;
    if (!ParseOptions(args, options)) {
        std::fprintf(stderr, "usage: harvond-pack ground --assets DIR --image FILE --source FILE\n");
        return 2;
    }
    return Guarded([&] {
        std::vector<ground::GroundManifest> stages;
        for (int s = 0; s < kStages; ++s) {
            const std::filesystem::path manifest =
                options.assets / "stages" / std::to_string(s) / kManifestName;
            if (std::filesystem::exists(manifest)) stages.push_back(ground::ReadManifest(manifest, s));
        }
        const ground::GroundProduct product = ground::BuildGround(stages);
        Outputs outputs;
        outputs.add(options.image, product.image);
        outputs.add(options.source, ground::GroundSource(product));
        outputs.write();
        return 0;
    });
}

}  // namespace pack
