// harvond-pack sheet: the front end's sheets, bitmap fonts and country flags.
//
//   harvond-pack sheet --package DIR --frames LIST [--sheet FILE.svg]... [--font FILE.svg]...
//   harvond-pack sheet --package DIR --flags FOLDER --unknown-flag FILE.png
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "pack/commands.h"
#include "pack/common/diagnostic.h"
#include "pack/common/output.h"
#include "pack/sheet/build.h"
#include "pack/sheet/flags.h"

namespace pack {
namespace {

struct Options {
    std::filesystem::path package;
    sheet::Sources sources;
    std::optional<std::filesystem::path> flags;
    std::optional<std::filesystem::path> unknownFlag;
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: harvond-pack sheet --package DIR --frames LIST [--sheet FILE.svg]... [--font FILE.svg]...\n"
        "       harvond-pack sheet --package DIR --flags FOLDER --unknown-flag FILE.png\n");
    return 2;
}

std::optional<Options> Parse(Arguments args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return std::nullopt;
        const std::string_view option = args[i];
        const std::filesystem::path value(args[++i]);
        if (option == "--package")
            options.package = value;
        else if (option == "--frames")
            options.sources.frameList = value;
        else if (option == "--sheet")
            options.sources.sheets.push_back(value);
        else if (option == "--font")
            options.sources.fonts.push_back(value);
        else if (option == "--flags")
            options.flags = value;
        else if (option == "--unknown-flag")
            options.unknownFlag = value;
        else
            return std::nullopt;
    }
    const bool drawings = !options.sources.sheets.empty() || !options.sources.fonts.empty();
    if (options.package.empty() || drawings == options.flags.has_value()) return std::nullopt;
    if (!options.sources.sheets.empty() && options.sources.frameList.empty()) return std::nullopt;
    if (options.flags.has_value() != options.unknownFlag.has_value()) return std::nullopt;
    return options;
}

}  // namespace

int RunSheet(Arguments args) {
    const std::optional<Options> options = Parse(args);
    if (!options) return Usage();
    return Guarded([&] {
        Outputs outputs;
        if (options->flags)
            sheet::AddFlags(*options->flags, *options->unknownFlag, options->package, outputs);
        else
            sheet::AddSheetsAndFonts(options->sources, options->package, outputs);
        outputs.write();
        return 0;
    });
}

}  // namespace pack

#if defined(__SANITIZE_ADDRESS__)
// The drawings' text goes through fontconfig, which links its patterns by offsets from one block to the
// next that a leak checker cannot follow, so everything it keeps until exit looks lost. Weak, so that the
// text raster's own suppression wins where both are linked.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
