// harvond-pack image: assembles the data image from its main source, checks that it fits the data-image
// address range and reaches the sequence header, and writes it enciphered as "rom/res.bin", with the plain
// image, a label listing and a dependency file beside it for tests, tools and the build.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "arcade/image.h"
#include "arcade/layout.h"
#include "pack/asm/assembler.h"
#include "pack/commands.h"
#include "pack/common/diagnostic.h"
#include "pack/common/output.h"
#include "pack/image/listing.h"
#include "storage/cipher.h"

namespace pack {
namespace {

// The sequence header's last field, whose four bytes the image must hold.
constexpr std::size_t kSequenceHeaderBytes = arcade::layout::seq::kLargeFont + 4;

struct ImageOptions {
    std::filesystem::path source;   // the main source
    std::filesystem::path search;   // where "gen/..." includes are found
    std::filesystem::path out;      // the enciphered image
    std::filesystem::path plain;    // the image as assembled
    std::filesystem::path labels;   // "address name" lines
    std::filesystem::path depfile;  // the sources read, for the build
};

std::optional<ImageOptions> ParseOptions(Arguments args) {
    ImageOptions o;
    const std::pair<std::string_view, std::filesystem::path*> kOptions[] = {
        {"--source", &o.source}, {"--search", &o.search}, {"--out", &o.out},
        {"--plain", &o.plain},   {"--labels", &o.labels}, {"--depfile", &o.depfile}};
    for (std::size_t i = 0; i < args.size(); i += 2) {
        std::filesystem::path* target = nullptr;
        for (const auto& [name, member] : kOptions)
            if (args[i] == name) target = member;
        if (!target || i + 1 == args.size()) return std::nullopt;
        *target = std::string(args[i + 1]);
    }
    if (o.source.empty() || o.out.empty()) return std::nullopt;
    return o;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: harvond-pack image --source MAIN.s --out res.bin [--search FOLDER] [--plain FILE]\n"
                 "                          [--labels FILE] [--depfile FILE]\n");
    return 2;
}

Assembly AssembleImage(const ImageOptions& o) {
    AssembleOptions options{
        .reader = ReadSourceFile, .searchPath = {}, .end = std::uint64_t{arcade::kImageLast} + 1};
    if (!o.search.empty()) options.searchPath.push_back(o.search);
    AssembleResult result = AssembleFile(o.source, arcade::kImageFirst, options);
    if (result.error) throw SourceError(result.error->file, result.error->line, result.error->message);
    Assembly& image = *result.assembly;
    if (image.bytes.size() < arcade::kSequenceHeaderOffset + kSequenceHeaderBytes)
        throw SourceError(o.source.generic_string(), 0,
                          "the image ends at " + HexAddress(image.base + image.bytes.size()) +
                              ", before the end of the sequence header at " +
                              HexAddress(arcade::kSequencePtr + kSequenceHeaderBytes));
    return std::move(image);
}

int Run(const ImageOptions& o) {
    const Assembly image = AssembleImage(o);
    Outputs outputs;
    outputs.add(o.out, storage::encrypt_file(image.bytes));
    if (!o.plain.empty()) outputs.add(o.plain, image.bytes);
    if (!o.labels.empty()) outputs.add(o.labels, LabelListing(image));
    if (!o.depfile.empty()) outputs.add(o.depfile, DependencyFile(o.out, image.sources));
    outputs.write();
    return 0;
}

}  // namespace

int RunImage(Arguments args) {
    const std::optional<ImageOptions> options = ParseOptions(args);
    if (!options) return Usage();
    return Guarded([&] { return Run(*options); });
}

}  // namespace pack
