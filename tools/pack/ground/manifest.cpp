/*
 * Reads a ground manifest, a text of one statement per line, into a GroundManifest. ParseManifest
 * splits the text into lines and words and feeds them to a Parser, which appends drawings,
 * palettes and pieces as they come. Pieces refer to drawings and palettes by index, so both must
 * be declared before the piece that uses them. The first mistake throws a SourceError with the
 * line number.
 */
#include "pack/ground/manifest.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "pack/common/diagnostic.h"
#include "platform/files.h"

namespace pack::ground {
namespace {

constexpr char kComment = '#';

// A comment starts at the first # even in the middle of a word, so "a#b" leaves "a". find returns
// npos when there is none, and min turns that into the whole line. A blank or comment line gives
// an empty list.
std::vector<std::string> Words(std::string_view line) {
    line = line.substr(0, std::min(line.find(kComment), line.size()));
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool IsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

class Parser {
  public:
    Parser(const std::filesystem::path& file, int stage) {
        manifest_.file = file;
        manifest_.stage = stage;
    }

    // Needs at least one word, since it reads w[0]; ParseManifest skips empty lines. The line is
    // kept in line_ so that the handlers and fail() can use it.
    void statement(const std::vector<std::string>& w, int line) {
        line_ = line;
        if (w[0] == "drawing") return drawing(w);
        if (w[0] == "palette") return palette(w);
        if (w[0] == "piece") return piece(w);
        fail("unknown statement '" + w[0] + "'");
    }

    GroundManifest finish() {
        line_ = 0;
        if (manifest_.pieces.empty()) fail("the manifest names no piece");
        return std::move(manifest_);
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        throw SourceError(manifest_.file.string(), line_, message);
    }

    void drawing(const std::vector<std::string>& w) {
        if (w.size() != 2) fail("expected 'drawing FILE'");
        // A relative name is taken from the manifest's own directory, whatever the working
        // directory is. As words are split at spaces, a file name cannot contain one.
        manifest_.drawings.push_back({manifest_.file.parent_path() / w[1], line_});
    }

    void palette(const std::vector<std::string>& w) {
        if (w.size() != 2 || !IsName(w[1])) fail("expected 'palette NAME'");
        // find() gives the size of the list for an unknown name, so a smaller result means the
        // name is taken.
        if (find(w[1]) < manifest_.palettes.size()) fail("palette '" + w[1] + "' is named twice");
        manifest_.palettes.push_back({w[1], line_});
    }

    // piece NAME length PIXELS palette NAME [loop]
    void piece(const std::vector<std::string>& w) {
        if (manifest_.drawings.empty()) fail("a piece needs a drawing before it");
        if (w.size() < 2 || !IsName(w[1])) fail("expected 'piece NAME length PIXELS palette NAME [loop]'");
        // The piece belongs to the latest drawing statement. The check above for an empty list
        // keeps size() - 1 from wrapping round.
        PieceSource p{.name = w[1], .drawing = manifest_.drawings.size() - 1, .line = line_};
        for (const PieceSource& other : manifest_.pieces)
            if (other.name == p.name) fail("piece '" + p.name + "' is named twice");
        bool hasPalette = false;
        // The options may come in any order. Those with a value step i once more to consume it; as
        // the last word on the line they have none and end up in the "unexpected" branch.
        for (std::size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "loop") {
                p.loop = true;
            } else if (w[i] == "length" && i + 1 < w.size()) {
                p.length = number(w[++i]);
                // Whole tiles are needed because the builder divides the length by the tile side
                // to get its rows: 48 makes 3, while 40 would lose 8 pixels.
                if (p.length <= 0 || p.length % kTilePixels != 0)
                    fail("a piece's length is a positive multiple of " + std::to_string(kTilePixels) +
                         " pixels");
            } else if (w[i] == "palette" && i + 1 < w.size()) {
                p.palette = find(w[++i]);
                if (p.palette >= manifest_.palettes.size()) fail("unknown palette '" + w[i] + "'");
                hasPalette = true;
            } else {
                fail("unexpected '" + w[i] + "'");
            }
        }
        // A length that was given is positive by now, so 0 can only mean that the word was absent.
        if (p.length == 0) fail("the piece has no length");
        // Needs its own flag because index 0 is a valid palette and cannot stand for a missing
        // one.
        if (!hasPalette) fail("the piece has no palette");
        manifest_.pieces.push_back(std::move(p));
    }

    // The whole word must be used up, so "32px" fails, as does a value too large for int.
    // from_chars takes no leading plus sign either.
    int number(const std::string& word) const {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc{} || end != word.data() + word.size()) fail("'" + word + "' is not a number");
        return value;
    }

    std::size_t find(std::string_view palette) const {
        const auto& all = manifest_.palettes;
        return static_cast<std::size_t>(
            std::find_if(all.begin(), all.end(), [&](const PaletteUse& p) { return p.name == palette; }) -
            all.begin());
    }

    GroundManifest manifest_;
    int line_ = 0;
};

}  // namespace

GroundManifest ParseManifest(std::string_view text, const std::filesystem::path& file, int stage) {
    Parser parser(file, stage);
    int line = 0;
    // The <= lets a last line without a newline through, and at then moves past the size and ends
    // the loop. For "a\nb" at takes the values 0, 2 and 4. An empty text counts as one blank line,
    // and finish() then refuses it.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        ++line;
        if (const std::vector<std::string> w = Words(text.substr(at, end - at)); !w.empty())
            parser.statement(w, line);
        at = end + 1;
    }
    return parser.finish();
}

GroundManifest ReadManifest(const std::filesystem::path& file, int stage) {
    const auto bytes = platform::ReadWholeFile(file.string());
    if (!bytes) throw SourceError(file.string(), 0, "cannot read the manifest");
    // The view borrows the bytes just read. That is enough because the parser copies each word
    // into strings of its own.
    return ParseManifest(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file,
                         stage);
}

}  // namespace pack::ground
