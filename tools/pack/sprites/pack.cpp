/*
 * Builds one graphics image from its manifests: the tile bytes plus the source text for cells and
 * palettes. Pack first gathers the declarations of all manifests and checks names and palette
 * numbers across them. It then renders every frame, chooses colours per palette, and cuts the
 * frames into tiles in one shared store. Rendering must be complete before colours are chosen,
 * because a palette's colours depend on all of its frames. A failed check throws SourceError at
 * the manifest line concerned, and no Product is returned.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "pack/common/diagnostic.h"
#include "pack/common/svg.h"
#include "pack/sprites/render.h"
#include "pack/sprites/sources.h"
#include "pack/sprites/sprites.h"

namespace pack::sprites {
namespace {

constexpr int kPalettesPerBlock = 16;
constexpr int kWideDepth = 8;
constexpr std::uint32_t kMostTile = (1u << 19) - 1;  // tile numbers have 19 bits

[[noreturn]] void Fail(const Where& where, const std::string& message) {
    throw SourceError(where.file, where.line, message);
}

std::string Place(const Where& where) { return where.file + ":" + std::to_string(where.line); }

// Writes ranges much as the command line takes them: {0, 32} and {48, 48} give "0-32, 48".
std::string RangesText(const std::vector<PaletteRange>& ranges) {
    std::string text;
    for (const PaletteRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += std::to_string(r.first);
        if (r.last != r.first) text += "-" + std::to_string(r.last);
    }
    return text;
}

bool Allowed(const std::vector<PaletteRange>& ranges, int number) {
    // No ranges means no limit, which is the case when --palettes is left out.
    if (ranges.empty()) return true;
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const PaletteRange& r) { return number >= r.first && number <= r.last; });
}

std::string HexAddress(std::uint64_t address) {
    // Room for "0x", the 16 digits of a 64-bit value and the closing zero.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(address));
    return text;
}

// The ids of a drawing's elements; the renderer cannot tell a missing element from one that draws nothing.
std::set<std::string, std::less<>> ElementIds(const std::filesystem::path& file) {
    pugi::xml_document doc;
    doc.load_file(file.c_str());
    std::set<std::string, std::less<>> ids;
    for (const pugi::xpath_node& node : doc.select_nodes("//*[@id]"))
        ids.insert(node.node().attribute("id").value());
    return ids;
}

}  // namespace

Product Pack(const Options& options) {
    std::vector<PaletteDecl> palettes;
    std::vector<FrameDecl> frames;
    // Lists from every manifest are joined before anything is looked up, so a frame may use a
    // palette declared in another manifest.
    for (const std::filesystem::path& file : options.manifests) {
        Manifest m = ReadManifest(file);
        for (PaletteDecl& p : m.palettes) palettes.push_back(std::move(p));
        for (FrameDecl& f : m.frames) frames.push_back(std::move(f));
    }

    // Palettes: each number (each block of an 8-bit one) once, all inside the image's share.
    std::map<int, const PaletteDecl*> byNumber;
    // Both maps point into palettes, so that vector must not grow or be reordered from here on.
    std::map<std::string, const PaletteDecl*, std::less<>> byName;
    for (const PaletteDecl& p : palettes) {
        const int span = p.wide ? kPalettesPerBlock : 1;
        // An 8-bit palette claims its whole block: number 32 takes 32 to 47, and each of these
        // must be allowed and free.
        for (int n = p.number; n < p.number + span; ++n) {
            if (!Allowed(options.palettes, n))
                Fail(p.where, "palette " + std::to_string(n) + " is not one of the " + options.image +
                                  " image's palettes (" + RangesText(options.palettes) + ")");
            // A failed emplace leaves the earlier entry in place, so at leads to the palette that
            // took the number first.
            if (const auto [at, fresh] = byNumber.emplace(n, &p); !fresh)
                Fail(p.where, "palette number " + std::to_string(n) + " is used twice (also by " +
                                  at->second->name + " at " + Place(at->second->where) + ")");
        }
        if (const auto [at, fresh] = byName.emplace(p.name, &p); !fresh)
            Fail(p.where,
                 "palette " + p.name + " is declared twice (also at " + Place(at->second->where) + ")");
    }
    std::set<std::string, std::less<>> frameNames;
    for (const FrameDecl& f : frames) {
        // The manifest reader checks names within one file; this finds a name shared by two files.
        if (!frameNames.insert(f.name).second) Fail(f.where, "frame " + f.name + " is made twice");
        const auto p = byName.find(f.palette);
        if (p == byName.end()) Fail(f.where, "unknown palette " + f.palette);
        // The depth on a frame is a check and not a choice: the palette decides, and a frame that
        // asks for 8 bits with a 4-bit palette, or the reverse, is refused.
        if (f.depth && (*f.depth == kWideDepth) != p->second->wide)
            Fail(f.where, "palette " + f.palette + " is not a " + std::to_string(*f.depth) + "-bit palette");
    }

    // Render every frame, then choose each palette's colours from all of its frames together.
    std::map<std::filesystem::path, std::unique_ptr<Drawing>> drawings;
    std::map<std::filesystem::path, std::set<std::string, std::less<>>> ids;
    // Kept in step with frames: pictures[k] is the picture of frames[k], and the loops below rely
    // on that index.
    std::vector<FramePicture> pictures;
    pictures.reserve(frames.size());
    for (const FrameDecl& f : frames) {
        auto& drawing = drawings[f.drawing];
        // Each drawing is loaded once, at the first frame that uses it, and kept for the others.
        if (!drawing) {
            try {
                drawing = std::make_unique<Drawing>(f.drawing);
            } catch (const SourceError& e) {
                // A drawing that fails to load is reported at the manifest line that asked for it.
                Fail(f.where, e.text());
            }
        }
        if (!ids.contains(f.drawing)) ids[f.drawing] = ElementIds(f.drawing);
        if (!ids[f.drawing].contains(f.element))
            Fail(f.where, f.drawing.filename().string() + " has no element '" + f.element + "'");
        pictures.push_back(RenderFrame(*drawing, f));
    }
    Product product;
    std::map<std::string, std::vector<Rgb>, std::less<>> colours;
    for (const PaletteDecl& p : palettes) {
        std::vector<const platform::Picture*> members;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            // The pointers stay valid because pictures gets no further entries after the loop
            // above.
            if (frames[k].palette == p.name) members.push_back(&pictures[k].picture);
        }
        // A palette with a fill has just that one colour, whatever its frames show; the others get
        // theirs from their frames, with p.colours as the limit.
        colours[p.name] = p.fill ? std::vector<Rgb>{*p.fill} : ChoosePalette(members, p.colours);
    }
    for (const auto& [number, p] : byNumber) {
        // An 8-bit palette stands in the map 16 times, so it is taken at its first number alone.
        // Walking the map also puts the palettes in order of number.
        if (number == p->number) product.palettes.push_back({*p, colours[p->name]});
    }

    // One store serves all frames, so its end after each frame tells how far the image reaches by
    // then.
    TileStore store(options.base);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const FrameDecl& f = frames[k];
        // This lookup cannot fail, as every frame's palette was found in the checks above.
        const PaletteDecl& p = *byName.find(f.palette)->second;
        PackedFrame packed;
        packed.name = f.name;
        packed.palette = p.number;
        packed.wide = p.wide;
        packed.pens = MapPens(pictures[k], colours[p.name]);
        packed.cells = CutFrame(packed.pens, p.wide, store);
        if (packed.cells.empty()) Fail(f.where, "frame " + f.name + " draws nothing");
        if (packed.cells.size() > cellbits::kMostCells)
            Fail(f.where, "frame " + f.name + " needs " + std::to_string(packed.cells.size()) +
                              " cells, more than the " + std::to_string(cellbits::kMostCells) +
                              " a pattern holds");
        for (const Cell& c : packed.cells) {
            // Serves the message alone: the greatest distance from the origin to any side of the
            // cell. A cell at vertical -40 counts as 40 on that side, and its far edge is measured
            // by adding its rows. The test below looks at the offsets themselves.
            const int farthest =
                std::max({std::abs(c.vertical), std::abs(c.horizontal), c.vertical + c.rows * kTileSide,
                          c.horizontal + c.columns * kTileSide});
            if (c.vertical < cellbits::kLeastOffset || c.horizontal < cellbits::kLeastOffset ||
                c.vertical > cellbits::kMostOffset || c.horizontal > cellbits::kMostOffset)
                Fail(f.where, "frame " + f.name + " reaches " + std::to_string(farthest) +
                                  " pixels from its origin, more than a cell's offset can say");
            // A cell uses consecutive tile numbers, and its last one must fit as well: 2 rows by 3
            // columns from tile 100 end at 105.
            if (c.tile + static_cast<std::uint32_t>(c.rows * c.columns) - 1 > kMostTile)
                Fail(f.where, "frame " + f.name + " lies past the last tile number");
        }
        // Testing after each frame lets the message name the first one that no longer fits. An
        // image ending exactly at options.end passes.
        if (store.end() > options.end)
            Fail(f.where, "the " + options.image + " image is too large: with frame " + f.name +
                              " it ends at " + HexAddress(store.end()) + ", past " + HexAddress(options.end));
        product.frames.push_back(std::move(packed));
    }
    product.image = store.bytes();
    // CellSource gets both lists, and product.frames has one entry for each declaration, in the
    // same order.
    product.cells = CellSource(options.image, product.frames, frames);
    product.data = DataSource(options.image, product.palettes);
    return product;
}

}  // namespace pack::sprites
