/*
 * Turns each drawing file into a texture and its description at every resolution. A file is parsed
 * once for its frames or glyphs and loaded once as a drawing, and both are then reused for each
 * scale. Sheets must first agree with the frame list, while fonts go straight to building. Results
 * are only added to the caller's outputs; nothing reaches the disk here.
 */
#include "pack/sheet/build.h"

#include <set>

#include "pack/common/diagnostic.h"
#include "pack/common/svg.h"
#include "pack/sheet/cut.h"
#include "pack/sheet/font_file.h"
#include "pack/sheet/manifest.h"
#include "pack/sheet/picture_ops.h"
#include "pack/sheet/sheet_file.h"
#include "pack/sheet/source.h"

namespace pack::sheet {
namespace {

std::string Folder(std::string_view prefix, const Resolution& resolution) {
    return std::string(prefix) + std::string(resolution.folder);
}

// Every frame the drawing makes is one the screens ask for, and every one they ask for is drawn.
void CheckAgainstList(const DrawingSource& source, const std::string& sheet, const FrameList& list) {
    // The list is looked up by the sheet's name, which the caller takes from the file's stem, so
    // renaming a drawing file also means renaming its entry in the list.
    const auto listed = list.sheets.find(sheet);
    if (listed == list.sheets.end())
        throw SourceError(source.file.string(), source.rootLine,
                          "sheet '" + sheet + "' is not in the frame list " + list.file.string());
    std::set<std::string> wanted;
    for (const ListedFrame& frame : listed->second) wanted.insert(frame.name);
    std::set<std::string> drawn;
    for (const FrameSource& frame : source.frames) {
        // Unknown names are refused before repeats and omissions are looked for: if the list has A
        // and B and the drawing has A and C, the error is at C, not about the missing B.
        if (!wanted.contains(frame.name))
            throw SourceError(
                source.file.string(), frame.line,
                "unknown frame id '" + frame.name + "': sheet '" + sheet + "' lists no such frame");
        if (!drawn.insert(frame.name).second)
            throw SourceError(source.file.string(), frame.line, "frame '" + frame.name + "' is drawn twice");
    }
    if (!source.glyphs.empty())
        throw SourceError(source.file.string(), source.glyphs.front().line,
                          "'" + source.glyphs.front().id + "' is a glyph; glyphs belong in a font");
    // A missing frame has no line in the drawing, so the error points at the line of the list that
    // asks for it.
    for (const ListedFrame& frame : listed->second)
        if (!drawn.contains(frame.name))
            throw SourceError(list.file.string(), frame.line,
                              "sheet '" + sheet + "' draws no frame '" + frame.name + "'");
}

}  // namespace

void AddSheetsAndFonts(const Sources& sources, const std::filesystem::path& package, Outputs& outputs) {
    // A run with fonts alone never reads the frame list, so its path may be empty then.
    if (!sources.sheets.empty()) {
        const FrameList list = ReadFrameList(sources.frameList);
        for (const auto& file : sources.sheets) {
            const std::string sheet = file.stem().string();
            const DrawingSource source = ReadDrawingSource(file);
            CheckAgainstList(source, sheet, list);
            const Drawing drawing(file);
            for (const Resolution& resolution : kResolutions) {
                // The texture name passed in is the one the PNG is added under below, in the same
                // folder as the property list; keep the two the same.
                const SheetFile built = BuildSheetFile(drawing, source, sheet + ".png", resolution.scale);
                const std::filesystem::path folder = package / Folder("i", resolution);
                outputs.add(folder / (sheet + ".plist"), built.propertyList);
                outputs.add(folder / (sheet + ".png"), EncodePng(built.texture));
            }
        }
    }
    // Fonts follow the same path without a list check, and their folders start with "f", so a font
    // and a sheet of the same name do not collide.
    for (const auto& file : sources.fonts) {
        const std::string font = file.stem().string();
        const DrawingSource source = ReadDrawingSource(file);
        const Drawing drawing(file);
        for (const Resolution& resolution : kResolutions) {
            const FontFile built = BuildFontFile(drawing, source, font + ".png", resolution.scale);
            const std::filesystem::path folder = package / Folder("f", resolution);
            outputs.add(folder / (font + ".txt"), built.text);
            outputs.add(folder / (font + ".png"), EncodePng(built.page));
        }
    }
}

}  // namespace pack::sheet
