#include "pack/sheet/flags.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "pack/common/diagnostic.h"
#include "pack/sheet/picture_ops.h"
#include "platform/picture.h"

namespace pack::sheet {
namespace {

// Three letters, so this name cannot collide with a code that IsCountryCode accepts.
constexpr std::string_view kUnknownCountry = "non";
constexpr int kChannels = platform::kPictureBytesPerPixel;
constexpr int kAlpha = 3;

// "gb" passes; "GB" and "gbr" do not, and such files are skipped without an error. The casts are
// needed because islower is undefined for a negative char.
bool IsCountryCode(const std::string& stem) {
    return stem.size() == 2 && std::islower(static_cast<unsigned char>(stem[0])) &&
           std::islower(static_cast<unsigned char>(stem[1]));
}

// Averages each block of source pixels, weighting colour by coverage so that edges do not darken.
platform::Picture Reduce(const std::filesystem::path& file) {
    const auto picture = platform::LoadPicture(file.string());
    if (!picture) throw SourceError(file.string(), 0, "cannot read the flag picture");
    // Both sides must shrink by the same factor: 256 x 192 gives 4 and 4, while 128 x 48 gives 2
    // and 1 and is refused.
    if (picture->width % kFlagWidth != 0 || picture->height % kFlagHeight != 0 ||
        picture->width / kFlagWidth != picture->height / kFlagHeight)
        throw SourceError(file.string(), 0,
                          "a flag of " + std::to_string(picture->width) + " x " +
                              std::to_string(picture->height) + " pixels is no whole multiple of " +
                              std::to_string(kFlagWidth) + " x " + std::to_string(kFlagHeight));
    const int factor = picture->width / kFlagWidth;
    platform::Picture out;
    out.width = kFlagWidth;
    out.height = kFlagHeight;
    out.pixels.resize(static_cast<std::size_t>(kFlagWidth) * kFlagHeight * kChannels);
    for (int y = 0; y < kFlagHeight; ++y) {
        for (int x = 0; x < kFlagWidth; ++x) {
            long sum[kChannels] = {};
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const std::uint8_t* p =
                        &picture->pixels[(static_cast<std::size_t>(y * factor + sy) * picture->width +
                                          x * factor + sx) *
                                         kChannels];
                    // With factor 2, one opaque pixel of red 200 beside three transparent ones
                    // sums to 51000 for red and 255 for coverage. The result is red 200 at
                    // coverage 64, not a red darkened to 50.
                    for (int c = 0; c < kAlpha; ++c) sum[c] += p[c] * p[kAlpha];
                    sum[kAlpha] += p[kAlpha];
                }
            }
            std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * kFlagWidth + x) * kChannels];
            const long samples = static_cast<long>(factor) * factor;
            // Adding half the divisor rounds to nearest. A block without coverage has no colour to
            // average, so it becomes zero instead of dividing by zero.
            for (int c = 0; c < kAlpha; ++c)
                q[c] = static_cast<std::uint8_t>(sum[kAlpha] == 0 ? 0
                                                                  : (sum[c] + sum[kAlpha] / 2) / sum[kAlpha]);
            q[kAlpha] = static_cast<std::uint8_t>((sum[kAlpha] + samples / 2) / samples);
        }
    }
    return out;
}

std::filesystem::path FlagPath(const std::filesystem::path& package, std::string_view code) {
    return package / "flag" / ("f_" + std::string(code) + ".png");
}

}  // namespace

void AddFlags(const std::filesystem::path& folder, const std::filesystem::path& standIn,
              const std::filesystem::path& package, Outputs& outputs) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened sets `error` and yields no entries, so the check after the
    // loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".png" && IsCountryCode(entry.path().stem().string()))
            files.push_back(entry.path());
    if (error || files.empty()) throw SourceError(folder.string(), 0, "no country flags in this folder");
    // Directory order is unspecified; sorting gives the same order of output, and the same first
    // error, on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        outputs.add(FlagPath(package, file.stem().string()), EncodePng(Reduce(file)));
    outputs.add(FlagPath(package, kUnknownCountry), EncodePng(Reduce(standIn)));
}

}  // namespace pack::sheet
