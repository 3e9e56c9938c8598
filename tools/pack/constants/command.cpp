// harvond-pack constants: the prices and rewards of assets/constants/*.json into the enciphered constants
// file "rom/seq.bin", and the plain table beside it for tests and tools.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pack/commands.h"
#include "pack/common/diagnostic.h"
#include "pack/common/output.h"
#include "pack/constants/table.h"
#include "platform/files.h"
#include "storage/cipher.h"

namespace pack {
namespace {

struct ConstantsOptions {
    std::filesystem::path out;    // the enciphered file
    std::filesystem::path plain;  // the table as the game deciphers it
    std::vector<std::filesystem::path> sources;
};

std::optional<ConstantsOptions> ParseOptions(Arguments args) {
    ConstantsOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool valued = args[i] == "--out" || args[i] == "--plain";
        if (valued && i + 1 == args.size()) return std::nullopt;
        if (args[i] == "--out") {
            o.out = std::string(args[++i]);
        } else if (args[i] == "--plain") {
            o.plain = std::string(args[++i]);
        } else if (args[i].starts_with("--")) {
            return std::nullopt;
        } else {
            o.sources.emplace_back(std::string(args[i]));
        }
    }
    if (o.out.empty() || o.sources.empty()) return std::nullopt;
    // The order of the files on the command line does not change the product.
    std::sort(o.sources.begin(), o.sources.end());
    return o;
}

int Run(const ConstantsOptions& o) {
    std::vector<constants::JsonSource> sources;
    for (const std::filesystem::path& path : o.sources) {
        const auto bytes = platform::ReadWholeFile(path.string());
        if (!bytes) throw SourceError(path.generic_string(), 0, "cannot read the file");
        sources.push_back({path, std::string(bytes->begin(), bytes->end())});
    }
    std::vector<std::uint8_t> table = constants::BuildTable(sources);
    Outputs outputs;
    outputs.add(o.out, storage::encrypt_file(table));
    if (!o.plain.empty()) outputs.add(o.plain, std::move(table));
    outputs.write();
    return 0;
}

}  // namespace

int RunConstants(Arguments args) {
    const std::optional<ConstantsOptions> options = ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "usage: harvond-pack constants --out seq.bin [--plain FILE] FILE.json...\n");
        return 2;
    }
    return Guarded([&] { return Run(*options); });
}

}  // namespace pack
