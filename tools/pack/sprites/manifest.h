// Sprite manifests: which elements of which drawings become the frames of a graphics image, with their
// palettes and the rules that make frame series from one drawing. See docs/content.md, "Sprites".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pack::sprites {

// Where a statement stands, for "file:line: message".
struct Where {
    std::string file;
    int line = 0;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

struct PaletteDecl {
    std::string name;
    int number = 0;
    bool wide = false;        // a block of 16 palettes for 8-bit tiles
    std::optional<Rgb> fill;  // every pen one colour (the arcade's fixed effect palettes)
    int colours = 0;          // pens other than pen 0 it may use
    Where where;
};

// How a series makes its frames from one drawing.
enum class Rule { kNone, kTurn, kSpin, kPhases, kShine, kTint, kScale };

struct Point {
    double x = 0;
    double y = 0;
};

struct FrameDecl {
    std::string name;     // the pattern is pat.<name>
    std::string element;  // the drawing's element id
    std::filesystem::path drawing;
    double scale = 1;  // pixels per user unit
    std::string palette;
    std::optional<Point> origin;  // canvas units
    bool shadow = false;
    bool effects = false;
    int priority = 0;
    std::optional<int> depth;  // as the manifest asks; the palette decides when not given
    Rule rule = Rule::kNone;
    int index = 0;  // in its series
    int count = 1;
    double amount = 0;         // turn: the greatest squash
    std::vector<double> hues;  // tint: degrees per frame
    double from = 1;           // scale: first and last size
    double to = 1;
    Where where;
};

struct Manifest {
    std::vector<PaletteDecl> palettes;
    std::vector<FrameDecl> frames;
};

// Throws SourceError at the first mistake.
Manifest ReadManifest(const std::filesystem::path& file);

}  // namespace pack::sprites
