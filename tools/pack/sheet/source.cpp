/*
 * Reads an SVG drawing and lists the frames and glyphs that its named groups stand for, each with
 * its line for later messages. ReadDrawingSource loads the text, parses it and reads the root's
 * font data; Reader then walks the tree and turns each named group it meets into a glyph, a frame
 * or a numbered series of frames. Faults in the attributes it reads are reported as SourceError at
 * the element's line. The picture content itself is not examined here.
 */
#include "pack/sheet/source.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "pack/common/diagnostic.h"

namespace pack::sheet {
namespace {

constexpr int kMaxSeries = 100;

// Line numbers of byte offsets in a file's text.
class LineIndex {
  public:
    // The scan runs forward, so the positions are in ascending order, as the binary search in
    // line() requires.
    explicit LineIndex(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') breaks_.push_back(i);
    }
    int line(std::ptrdiff_t offset) const {
        return 1 + static_cast<int>(
                       std::lower_bound(breaks_.begin(), breaks_.end(),
                                        static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset))) -
                       breaks_.begin());
    }

  private:
    std::vector<std::size_t> breaks_;
};

std::string ReadText(const std::filesystem::path& file) {
    // Binary mode leaves line ends untranslated, so byte offsets match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file.string(), 0, "cannot read the drawing");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// SVG does not draw the content of these elements in place but where something refers to it, so a
// named group inside them is no frame.
bool IsHidden(std::string_view element) {
    return element == "defs" || element == "symbol" || element == "clipPath" || element == "mask" ||
           element == "pattern" || element == "marker";
}

// Takes exactly N numbers parted by white space: for two, "3 4" passes, while "3", "3 4 5" and
// "3,4" give nothing. A missing attribute reads as empty text and so fails too.
template <std::size_t N>
std::optional<std::array<double, N>> Numbers(const char* text) {
    std::istringstream in(text);
    std::array<double, N> numbers{};
    for (double& n : numbers)
        if (!(in >> n)) return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    return numbers;
}

// The first code point of a UTF-8 text; the whole text must be that one character.
std::optional<char32_t> SingleCharacter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells the length, and its low bits start the code. For the bytes C3 A9 the
    // length is 2 and the mask 0x1F, which leaves 3; shifting by 6 and adding the low six bits,
    // 0x29, gives 0xE9.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() != length) return std::nullopt;
    if (length == 1) return lead;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    return code;
}

// Keeps the line breaks but not the text, and a reference to the path, which must therefore
// outlive the reader.
class Reader {
  public:
    Reader(const std::filesystem::path& file, const std::string& text) : file_(file), lines_(text) {}

    // Descends through unnamed groups and other elements, so a frame may be nested in them.
    // Results are appended in document order.
    void walk(pugi::xml_node node, DrawingSource& out) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (IsHidden(child.name())) continue;
            // An empty id counts as no id, and such a group is searched like any other element.
            if (std::string_view(child.name()) == "g" && *child.attribute("id").value()) {
                take(child, out);
                continue;  // what lies inside is part of this frame
            }
            walk(child, out);
        }
    }

    int line(pugi::xml_node node) const { return lines_.line(node.offset_debug()); }

  private:
    // Because this does not return, the callers may use an optional right after testing it.
    [[noreturn]] void fail(pugi::xml_node node, const std::string& message) const {
        throw SourceError(file_.string(), line(node), message);
    }

    // data-code is tested first, so a group that also has data-series is still a glyph.
    void take(pugi::xml_node group, DrawingSource& out) {
        const std::string id = group.attribute("id").value();
        if (group.attribute("data-code")) {
            out.glyphs.push_back(glyph(group, id));
            return;
        }
        const pugi::xml_attribute series = group.attribute("data-series");
        if (!series) {
            // A plain frame is named by its id and has neither a step nor a window.
            out.frames.push_back({id, id, line(group), Step{}, false, std::nullopt});
            return;
        }
        // Text that is not a number reads as 0 and is refused by the range check.
        const int count = series.as_int();
        if (count < 1 || count > kMaxSeries)
            fail(group,
                 "'" + id + "': data-series must count 1 to " + std::to_string(kMaxSeries) + " frames");
        const auto step = Numbers<2>(group.attribute("data-step").value());
        if (!step) fail(group, "'" + id + "': a series needs data-step=\"DX DY\"");
        // For "coin08" the last non-digit is at 3, so the number starts at 4 and has 2 digits. For
        // an id of digits alone the search gives npos, and adding 1 wraps to 0, which takes the
        // whole id as the number.
        const std::size_t digitsAt = id.find_last_not_of("0123456789") + 1;
        const std::size_t digits = id.size() - digitsAt;
        if (digits == 0)
            fail(group, "'" + id + "': the id of a series ends in the number of its first frame");
        const int first = std::stoi(id.substr(digitsAt));
        std::optional<std::array<double, 4>> window;
        if (const pugi::xml_attribute windowAttribute = group.attribute("data-window")) {
            window = Numbers<4>(windowAttribute.value());
            if (!window || (*window)[2] <= 0 || (*window)[3] <= 0)
                fail(group, "'" + id + "': data-window must be \"X Y W H\"");
        }
        for (int i = 0; i < count; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%0*d", static_cast<int>(digits), first + i);
            // The padding sets a minimum width, so a larger number would grow: "coin08" with 4
            // frames ends at "coin11", but "coin8" with 3 frames reaches 10 and fails.
            if (std::string_view(number).size() > digits)
                fail(group, "'" + id + "': the series runs out of " + std::to_string(digits) + " digits");
            // The frames of a series share the group's id and line but differ in name and step.
            // The first one is not moved; with data-step="-20 0" the third has -40 0.
            out.frames.push_back({id, id.substr(0, digitsAt) + number, line(group),
                                  Step{(*step)[0] * i, (*step)[1] * i}, true, window});
        }
    }

    GlyphSource glyph(pugi::xml_node group, const std::string& id) const {
        GlyphSource glyph{.id = id, .line = line(group)};
        const std::string_view codeText = group.attribute("data-code").value();
        const auto code = SingleCharacter(codeText);
        if (!code) fail(group, "'" + id + "': data-code must be one character");
        glyph.code = *code;
        const auto pen = Numbers<2>(group.attribute("data-pen").value());
        if (!pen) fail(group, "'" + id + "': a glyph needs data-pen=\"X Y\"");
        glyph.penX = (*pen)[0];
        glyph.penY = (*pen)[1];
        const auto advance = Numbers<1>(group.attribute("data-advance").value());
        // An advance of 0 is allowed; a missing or negative one is not.
        if (!advance || (*advance)[0] < 0) fail(group, "'" + id + "': a glyph needs data-advance");
        glyph.advance = (*advance)[0];
        return glyph;
    }

    const std::filesystem::path& file_;
    LineIndex lines_;
};

}  // namespace

DrawingSource ReadDrawingSource(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    pugi::xml_document document;
    // load_buffer parses its own copy, so `text` stays unchanged for the line lookup.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    Reader reader(file, text);
    if (!parsed) {
        // A failed parse gives a byte offset instead of a node, so the line is looked up directly.
        throw SourceError(file.string(), LineIndex(text).line(parsed.offset),
                          std::string("not well-formed XML: ") + parsed.description());
    }
    const pugi::xml_node root = document.child("svg");
    if (!root) throw SourceError(file.string(), 1, "the file is not an SVG drawing");
    DrawingSource source;
    source.file = file;
    source.rootLine = reader.line(root);
    // data-line is optional here because a sheet of frames has no use for it; BuildFontFile
    // insists on it. Height and base are set together or not at all.
    if (const pugi::xml_attribute lineAttribute = root.attribute("data-line")) {
        const auto numbers = Numbers<2>(lineAttribute.value());
        if (!numbers || (*numbers)[0] <= 0)
            throw SourceError(file.string(), source.rootLine, "data-line must be \"HEIGHT BASE\"");
        source.lineHeight = (*numbers)[0];
        source.base = (*numbers)[1];
    }
    reader.walk(root, source);
    return source;
}

}  // namespace pack::sheet
