/*
 * Cuts the frames of a drawing at one scale, packs them into one texture and describes them in a
 * property list. BuildSheetFile cuts and measures the frames, has PackAtlas place them, then
 * copies the pictures and lets WriteFrame add an entry for each. Frames, items and places share
 * one index, and a place may ask for its picture to be turned, which the pixels and the entry must
 * both follow.
 */
#include "pack/sheet/sheet_file.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "pack/common/diagnostic.h"
#include "pack/sheet/atlas.h"
#include "pack/sheet/picture_ops.h"

namespace pack::sheet {
namespace {

// `source` points into the DrawingSource given to BuildSheetFile, whose frames must stay unchanged
// while this is in use; the cut is owned.
struct PlacedFrame {
    const FrameSource* source;
    Cut cut;
};

std::string Pair(double a, double b) { return "{" + FormatNumber(a) + "," + FormatNumber(b) + "}"; }

void WriteFrame(std::ostringstream& out, const PlacedFrame& frame, const AtlasPlace& place,
                double canvasWidth, double canvasHeight) {
    const int w = frame.cut.picture.width;
    const int h = frame.cut.picture.height;
    // The cut counts rows downward from the canvas top, while the entry gives the distance from
    // the canvas bottom to the picture's lower edge: 480 high, top 100 and h 60 give 320.
    const double bottom = canvasHeight - (frame.cut.top + h);
    // The `frame` entry gives the sides as they lie in the texture, and `trimmedSize` those before
    // turning: a turned 40 x 100 frame is stored as 100 x 40.
    const int storedWidth = place.turned ? h : w;
    const int storedHeight = place.turned ? w : h;
    out << "      <key>" << frame.source->name << "</key>\n      <dict>\n"
        << "        <key>frame</key><string>{" << Pair(place.x, place.y) << ","
        << Pair(storedWidth, storedHeight) << "}</string>\n"
        << "        <key>rotated</key>" << (place.turned ? "<true/>" : "<false/>") << "\n"
        << "        <key>offset</key><string>" << Pair(frame.cut.left, bottom) << "</string>\n"
        << "        <key>sourceSize</key><string>" << Pair(canvasWidth, canvasHeight) << "</string>\n"
        << "        <key>trimmedSize</key><string>" << Pair(w, h) << "</string>\n"
        << "      </dict>\n";
}

}  // namespace

std::string FormatNumber(double value) {
    char text[32];
    // Whole numbers leave by this branch untrimmed, so 480 keeps its final zero.
    if (value == std::floor(value)) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.4f", value);
        std::string trimmed(text);
        // 4.5 is printed as "4.5000" and cut back to "4.5".
        trimmed.erase(trimmed.find_last_not_of('0') + 1);
        return trimmed;
    }
    return text;
}

SheetFile BuildSheetFile(const Drawing& drawing, const DrawingSource& source, const std::string& textureName,
                         double scale) {
    std::vector<PlacedFrame> frames;
    std::vector<AtlasItem> items;
    for (const FrameSource& frame : source.frames) {
        frames.push_back({&frame, CutFrame(drawing, frame, scale)});
        items.push_back({frames.back().cut.picture.width, frames.back().cut.picture.height});
    }
    // true allows turned places, which the loop below handles.
    const std::optional<Atlas> atlas = PackAtlas(items, true);
    // No single frame is to blame for a full texture, so the error points at the root element.
    if (!atlas)
        throw SourceError(source.file.string(), source.rootLine,
                          "the frames do not fit one texture of " + std::to_string(kMaxTextureSide) + " x " +
                              std::to_string(kMaxTextureSide) + " pixels at scale " + FormatNumber(scale));

    SheetFile file;
    file.texture.width = atlas->width;
    file.texture.height = atlas->height;
    // Zero bytes leave the gaps between frames transparent.
    file.texture.pixels.assign(
        static_cast<std::size_t>(atlas->width) * atlas->height * platform::kPictureBytesPerPixel, 0);
    // The canvas size is not rounded: a drawing 335 units high at 0.75 is written as 251.25.
    const double canvasWidth = drawing.width() * scale;
    const double canvasHeight = drawing.height() * scale;
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n  <dict>\n    <key>frames</key>\n    <dict>\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const AtlasPlace& place = atlas->places[i];
        const platform::Picture& picture = frames[i].cut.picture;
        // The picture is turned before the copy, so Blit checks and copies the sides as stored.
        Blit(place.turned ? TurnClockwise(picture) : picture, file.texture, place.x, place.y);
        WriteFrame(out, frames[i], place, canvasWidth, canvasHeight);
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "      <key>format</key><integer>2</integer>\n"
        << "      <key>size</key><string>" << Pair(atlas->width, atlas->height) << "</string>\n"
        << "      <key>textureFileName</key><string>" << textureName << "</string>\n"
        << "    </dict>\n  </dict>\n</plist>\n";
    file.propertyList = out.str();
    return file;
}

}  // namespace pack::sheet
