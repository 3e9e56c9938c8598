/*
 * Reads font description files into glyph tables and shares the finished fonts by path. load
 * answers from the cache when it can; otherwise it parses the file line by line, checks that the
 * required statements came, fetches the picture and only then stores the font. A failure at any
 * step returns null and stores nothing, so a later load of that path tries again.
 */
#include "engine/bitmap_font.h"

#include <optional>
#include <sstream>
#include <string_view>

#include "engine/texture_cache.h"
#include "platform/files.h"
#include "platform/log.h"

namespace engine {
namespace {

std::map<std::string, RefPtr<BitmapFont>, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, RefPtr<BitmapFont>, std::less<>>;  // never destroyed
    return *cache;
}

// Keeps the slash, so a name can be appended directly: "fonts/score.txt" gives "fonts/", and a
// bare file name gives an empty folder.
std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The rest of a statement as exactly N numbers.
template <std::size_t N>
std::optional<std::array<float, N>> Numbers(std::istringstream& line) {
    std::array<float, N> numbers{};
    for (float& number : numbers) {
        if (!(line >> number)) return std::nullopt;
    }
    // Anything left after the last number makes the statement malformed, so a surplus value is
    // refused rather than dropped.
    std::string extra;
    if (line >> extra) return std::nullopt;
    return numbers;
}

}  // namespace

const Glyph* BitmapFont::glyph(char32_t code) const {
    const auto found = m_glyphs.find(code);
    // The pointer leads into the font's own map, so it is good only while the font lives.
    return found == m_glyphs.end() ? nullptr : &found->second;
}

// Drops the cache's references only; a font held elsewhere survives, and the next load of its path
// builds a second object.
void BitmapFont::purgeCache() { Cache().clear(); }

RefPtr<BitmapFont> BitmapFont::load(const std::string& path) {
    if (const auto found = Cache().find(path); found != Cache().end()) return found->second;
    const auto file = platform::ReadPackagedFile(path);
    if (!file) {
        platform::LogMissing(platform::MissingKind::kFile, path);
        return nullptr;
    }
    const auto fail = [&](int lineNumber, std::string_view why) {
        platform::LogOnce(platform::LogLevel::kError,
                          "font " + path + " line " + std::to_string(lineNumber) + ": " + std::string(why));
        return nullptr;
    };

    RefPtr<BitmapFont> font(new BitmapFont);
    std::optional<std::string> page;
    bool haveLine = false;
    std::istringstream text(std::string(file->begin(), file->end()));
    std::string raw;
    for (int lineNumber = 1; std::getline(text, raw); ++lineNumber) {
        // Cuts the comment before splitting into words, so a '#' cannot be part of a page file
        // name.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream line(raw);
        std::string statement;
        if (!(line >> statement)) continue;
        if (statement == "page") {
            std::string name;
            if (page || !(line >> name)) return fail(lineNumber, "page needs one file, once");
            page = Folder(path) + name;
        } else if (statement == "line") {
            const auto numbers = Numbers<2>(line);
            if (haveLine || !numbers) return fail(lineNumber, "line needs height and base, once");
            font->m_lineHeight = (*numbers)[0];
            font->m_base = (*numbers)[1];
            haveLine = true;
        } else if (statement == "glyph") {
            const auto n = Numbers<8>(line);
            // The code, width and height must not be negative; offsets and advance may be, for
            // glyphs that reach back or up.
            if (!n || (*n)[0] < 0 || (*n)[3] < 0 || (*n)[4] < 0)
                return fail(lineNumber, "glyph needs 8 numbers");
            // A repeated code replaces the earlier glyph without complaint.
            font->m_glyphs[static_cast<char32_t>((*n)[0])] =
                Glyph{.rect = {{(*n)[1], (*n)[2]}, {(*n)[3], (*n)[4]}},
                      .offset = {(*n)[5], (*n)[6]},
                      .advance = (*n)[7]};
        } else {
            return fail(lineNumber, "unknown statement " + statement);
        }
    }
    // Can be judged only after the last line, hence line number 0 in the message.
    if (!page || !haveLine) return fail(0, "page and line are required");
    font->m_texture = TextureCache::instance().addImage(*page);
    if (!font->m_texture) return nullptr;
    Cache().emplace(path, font);
    return font;
}

}  // namespace engine
