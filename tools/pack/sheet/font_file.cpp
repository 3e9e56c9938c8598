/*
 * Cuts the glyphs of a drawing at one scale, packs them into one page picture and writes the text
 * that tells where each glyph lies and how it is set. The checks come first, then a pass that cuts
 * the glyphs, then the packing, and last a pass that copies pictures and writes lines. Glyphs,
 * cuts, atlas items and places share one index, so the second pass relies on the order of the
 * first.
 */
#include "pack/sheet/font_file.h"

#include <map>
#include <sstream>

#include "pack/common/diagnostic.h"
#include "pack/sheet/atlas.h"
#include "pack/sheet/cut.h"
#include "pack/sheet/picture_ops.h"
#include "pack/sheet/sheet_file.h"

namespace pack::sheet {

FontFile BuildFontFile(const Drawing& drawing, const DrawingSource& source, const std::string& pageName,
                       double scale) {
    const std::string file = source.file.string();
    // ReadDrawingSource sets lineHeight and base together, so this check also covers the use of
    // `base` below.
    if (!source.lineHeight) throw SourceError(file, source.rootLine, "a font needs data-line on its <svg>");
    if (source.glyphs.empty()) throw SourceError(file, source.rootLine, "the font has no glyphs");
    if (!source.frames.empty())
        throw SourceError(file, source.frames.front().line,
                          "'" + source.frames.front().id + "' in a font is not a glyph (no data-code)");

    // Maps a character to the line of the glyph that first drew it. emplace leaves an existing
    // entry alone, so the error can name both lines.
    std::map<char32_t, int> lineOfCode;
    std::vector<Cut> cuts;
    std::vector<AtlasItem> items;
    for (const GlyphSource& glyph : source.glyphs) {
        if (const auto [at, added] = lineOfCode.emplace(glyph.code, glyph.line); !added)
            throw SourceError(file, glyph.line,
                              "glyph '" + glyph.id + "' draws a character drawn at line " +
                                  std::to_string(at->second) + " already");
        // A glyph that draws nothing still adds an item, of width 0, which keeps the indices in
        // step.
        cuts.push_back(CutGlyph(drawing, glyph, scale));
        items.push_back({cuts.back().picture.width, cuts.back().picture.height});
    }
    // The sheet builder passes true here and then acts on `turned`; a glyph line has no field for
    // a turn.
    const std::optional<Atlas> atlas = PackAtlas(items, false);
    if (!atlas)
        throw SourceError(
            file, source.rootLine,
            "the glyphs do not fit one texture of " + std::to_string(kMaxTextureSide) + " pixels");

    FontFile font;
    font.page.width = atlas->width;
    font.page.height = atlas->height;
    font.page.pixels.assign(
        static_cast<std::size_t>(atlas->width) * atlas->height * platform::kPictureBytesPerPixel, 0);
    std::ostringstream out;
    out << "# " << source.file.filename().string() << " at " << FormatNumber(scale) << " pixels a unit\n"
        << "page " << pageName << "\n"
        << "line " << FormatNumber(*source.lineHeight * scale) << " " << FormatNumber(*source.base * scale)
        << "\n";
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const GlyphSource& glyph = source.glyphs[i];
        const AtlasPlace& place = atlas->places[i];
        // A space has nothing to copy, but its line is still written, since it carries the
        // advance.
        if (cuts[i].picture.width > 0) Blit(cuts[i].picture, font.page, place.x, place.y);
        // The cut is in pixels and the pen in design units, so the pen is scaled first: left 12
        // with penX 10 at 0.75 gives 12 - 7.5 = 4.5. The offset is negative when the picture
        // starts left of the pen.
        const double xOffset = cuts[i].left - glyph.penX * scale;
        const double yOffset = cuts[i].top - glyph.penY * scale;
        out << "glyph " << static_cast<std::uint32_t>(glyph.code) << " " << place.x << " " << place.y << " "
            << cuts[i].picture.width << " " << cuts[i].picture.height << " " << FormatNumber(xOffset) << " "
            << FormatNumber(yOffset) << " " << FormatNumber(glyph.advance * scale) << "\n";
    }
    font.text = out.str();
    return font;
}

}  // namespace pack::sheet
