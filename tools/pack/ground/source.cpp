// The ground's script source: map records, map lists, the map table, palettes and their loader.
#include <cstdio>
#include <string>

#include "arcade/bg.h"
#include "arcade/image.h"
#include "pack/ground/build.h"

namespace pack::ground {
namespace {

constexpr int kColoursPerLine = 8;
constexpr int kBlockColours = 256;  // pen 0 included, so that the block fills its 16 palettes

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string Stage(int stage) { return std::to_string(stage); }
std::string RecordName(const MapPiece& p) { return "map." + Stage(p.stage) + "." + p.name; }
std::string PaletteName(const GroundPalette& p) { return "ground." + Stage(p.stage) + "." + p.name; }

// Colour words are stored as their bytes in palette RAM's order: red, green, blue, fourth byte.
std::uint32_t StoredColour(std::uint32_t colour) {
    return (colour & 0xFF) << 24 | (colour >> 8 & 0xFF) << 16 | (colour >> 16 & 0xFF) << 8;
}

void Records(std::string& out, const GroundProduct& product) {
    out +=
        "\n# ByteOrder converts the records of the map table once, and the layers take the records that\n"
        "# start from here up to map.converted.last as converted: the records come first.\n"
        "const map.converted.first = " +
        Hex(arcade::kImageFirst + kConvertedFirstOffset) + "\n" +
        "const map.converted.last = " + Hex(arcade::kImageFirst + kConvertedLastOffset) + "\n" +
        "    org map.converted.first\n";
    out +=
        "\n# Map records: attribute word, width (entries across the playfield), height (16-pixel columns\n"
        "# along the scroll direction), then one line of entries per column, from the bottom up.\n";
    for (const MapPiece& p : product.pieces) {
        out += RecordName(p) + ":\n";
        out += "    long map.entries32\n";
        out += "    word map.width, " + std::to_string(p.rows) + "\n";
        for (int r = 0; r < p.rows; ++r) {
            out += "    long ";
            for (int k = 0; k < kPieceEntries; ++k) {
                if (k) out += ", ";
                out += Hex(p.entries[static_cast<std::size_t>(r * kPieceEntries + k)]);
            }
            out += "\n";
        }
    }
}

void Lists(std::string& out, const GroundProduct& product) {
    out +=
        "\n# Each stage's map list: record, loop flag, width (0: the record's); an address of 0 ends it.\n";
    int stage = -1;
    for (const MapPiece& p : product.pieces) {
        if (p.stage != stage) {
            if (stage >= 0) out += "    long 0\n";
            stage = p.stage;
            out += "ground." + Stage(stage) + ".list:\n";
        }
        out += "    address " + RecordName(p) + "\n";
        out += std::string("    word ") + (p.loop ? "map.loop" : "map.once") + ", 0\n";
    }
    if (stage >= 0) out += "    long 0\n";
}

void Table(std::string& out, const GroundProduct& product) {
    out += "\n# Every record, for the image header.\nmap.table:\n";
    for (const MapPiece& p : product.pieces) out += "    address " + RecordName(p) + "\n";
    out += "const map.count = " + std::to_string(product.pieces.size()) + "\n";
}

void Palettes(std::string& out, const GroundProduct& product) {
    out += "\n# Palette blocks: 256 colours each (pen 0 unused), filling 16 palettes.\n";
    for (const GroundPalette& p : product.palettes)
        out += "const palno." + PaletteName(p) + " = " + std::to_string(p.number) + "\n";
    for (const GroundPalette& p : product.palettes) {
        out += "pal." + PaletteName(p) + ":\n";
        for (int i = 0; i < kBlockColours; i += kColoursPerLine) {
            out += "    long ";
            for (int j = i; j < i + kColoursPerLine; ++j) {
                if (j > i) out += ", ";
                const auto pen = static_cast<std::size_t>(j);
                out += Hex(pen >= 1 && pen - 1 < p.colours.size() ? StoredColour(p.colours[pen - 1]) : 0);
            }
            out += "\n";
        }
    }
    out +=
        "\n# Loads every ground palette block (each stage's blocks have numbers of their own).\n"
        "load.ground.palettes:\n";
    for (const GroundPalette& p : product.palettes)
        out += "    PltSetCode palno." + PaletteName(p) + ", pal." + PaletteName(p) + "\n";
    out += "    RetCode\n";
}

}  // namespace

std::string GroundSource(const GroundProduct& product) {
    std::string out =
        "# The ground: made by harvond-pack ground from the stages' ground manifests. Do not edit.\n"
        "const map.entries32 = " +
        Hex(arcade::kMapEntries32) +
        "   # 32-bit entries, 8 bits per pixel\n"
        "const map.width = " +
        std::to_string(kPieceEntries) +
        "\n"
        "const map.once = 0\n"
        "const map.loop = 1\n"
        "const map.tiles = " +
        std::to_string(product.tiles) + "\n";
    Records(out, product);
    Lists(out, product);
    Table(out, product);
    Palettes(out, product);
    return out;
}

}  // namespace pack::ground
