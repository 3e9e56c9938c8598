// harvond-pack sprites: one graphics image from its sprite manifests.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "pack/commands.h"
#include "pack/common/diagnostic.h"
#include "pack/common/output.h"
#include "pack/sprites/sprites.h"

namespace pack {
namespace {

// Exit status for a command line that cannot be used; RunSprites returns 0 once the outputs are
// written.
constexpr int kBadCommandLine = 2;
constexpr const char* kUsage =
    "usage: harvond-pack sprites --image NAME --base ADDRESS --end ADDRESS [--palettes N-M,N...]\n"
    "         --out-image FILE --out-cells FILE --out-data FILE MANIFEST...\n";

// Reads an address in decimal, or in hexadecimal after 0x, so "256" and "0x100" both give 256.
// Parsing into 64 bits lets a value just above 32 bits be seen and refused instead of being cut
// short. A sign, leftover text or a bare "0x" gives nullopt.
std::optional<std::uint32_t> Address(std::string_view text) {
    int radix = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        radix = 16;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, radix);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The whole text must be one number: "12a" and the empty text give nullopt, as does a value too
// large for int.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "0-32,48": ranges of palette numbers.
std::optional<std::vector<sprites::PaletteRange>> Ranges(std::string_view text) {
    constexpr int kLastPalette = 255;
    std::vector<sprites::PaletteRange> ranges;
    while (!text.empty()) {
        const auto comma = text.find(',');
        // Without a comma, find gives npos and substr takes the whole rest. The dash below works
        // the same way: "48" has none, so its last number is its first and the range is {48, 48}.
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const auto dash = item.find('-');
        const std::optional<int> first = Number(item.substr(0, dash));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : Number(item.substr(dash + 1));
        // The two tests for a missing number must come first, since the others dereference.
        // Together they keep both ends within 0-255. "-5" is refused because the part before its
        // dash is empty.
        if (!first || !last || *first < 0 || *last > kLastPalette || *first > *last) return std::nullopt;
        ranges.push_back({*first, *last});
    }
    // An empty list must not pass as a result: Pack reads it as leave to use any palette number,
    // which is what omitting --palettes means.
    if (ranges.empty()) return std::nullopt;
    return ranges;
}

int BadCommandLine(const std::string& why) {
    std::fprintf(stderr, "harvond-pack sprites: %s\n%s", why.c_str(), kUsage);
    return kBadCommandLine;
}

}  // namespace

int RunSprites(Arguments args) {
    sprites::Options options;
    std::optional<std::uint32_t> base, end;
    std::string outImage, outCells, outData;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            // Manifests may stand between options. Their order is kept, and Pack places the frames
            // in that order.
            options.manifests.emplace_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) return BadCommandLine(std::string(arg) + " needs a value");
        // The next argument is the value whatever it looks like; stepping i here keeps the loop
        // from taking it for a manifest.
        const std::string_view value = args[++i];
        if (arg == "--image") {
            options.image = value;
        } else if (arg == "--base" || arg == "--end") {
            const std::optional<std::uint32_t> address = Address(value);
            if (!address)
                return BadCommandLine(std::string(arg) + " needs an address, not '" + std::string(value) +
                                      "'");
            (arg == "--base" ? base : end) = address;
        } else if (arg == "--palettes") {
            auto ranges = Ranges(value);
            if (!ranges)
                return BadCommandLine("--palettes needs ranges such as 0-32,48, not '" + std::string(value) +
                                      "'");
            options.palettes = std::move(*ranges);
        } else if (arg == "--out-image") {
            outImage = value;
        } else if (arg == "--out-cells") {
            outCells = value;
        } else if (arg == "--out-data") {
            outData = value;
        } else {
            return BadCommandLine("unknown option " + std::string(arg));
        }
    }
    // base and end are optional so that a missing address can be told from address 0.
    if (options.image.empty() || !base || !end || outImage.empty() || outCells.empty() || outData.empty())
        return BadCommandLine("--image, --base, --end and the three outputs are needed");
    // The largest tile, 256 bytes, must start on its own boundary.
    constexpr std::uint32_t kBaseAlignment = 256;
    if (*base % kBaseAlignment != 0) return BadCommandLine("--base must be a multiple of 256");
    // The end is exclusive: Pack accepts an image that stops exactly there.
    if (*end <= *base) return BadCommandLine("--end must lie above --base");
    options.base = *base;
    options.end = *end;

    return Guarded([&] {
        // Pack finishes before any output is gathered, so a mistake it throws comes before
        // write(). The product outlives outputs, which keeps the views of its cells and data valid
        // until the files are written.
        sprites::Product product = sprites::Pack(options);
        Outputs outputs;
        outputs.add(outImage, std::move(product.image));
        outputs.add(outCells, std::string_view(product.cells));
        outputs.add(outData, std::string_view(product.data));
        outputs.write();
        return 0;
    });
}

}  // namespace pack
