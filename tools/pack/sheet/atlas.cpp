#include "pack/sheet/atlas.h"

#include <algorithm>
#include <numeric>

namespace pack::sheet {
namespace {

constexpr int kMinTextureSide = 16;

struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
};

// Shelves in a strip of fixed width; the height it needs, or nothing when an item is wider.
std::optional<int> PackShelves(const std::vector<AtlasItem>& stored, const std::vector<std::size_t>& order,
                               int width, std::vector<AtlasPlace>& places) {
    std::vector<Shelf> shelves;
    int top = 0;
    for (const std::size_t i : order) {
        const int w = stored[i].width + kPadding;
        const int h = stored[i].height + kPadding;
        if (w > width) return std::nullopt;
        // The lowest shelf it fits, so tall shelves take the short pictures that follow them.
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves)
            if (shelf.used + w <= width && h <= shelf.height && (!best || shelf.height < best->height))
                best = &shelf;
        if (!best) {
            shelves.push_back({top, h, 0});
            top += h;
            best = &shelves.back();
        }
        places[i].x = best->used;
        places[i].y = best->y;
        best->used += w;
    }
    return top;
}

int NextPowerOfTwo(int value) {
    int side = kMinTextureSide;
    while (side < value) side *= 2;
    return side;
}

}  // namespace

std::optional<Atlas> PackAtlas(const std::vector<AtlasItem>& items, bool allowTurning) {
    std::vector<AtlasItem> stored = items;
    std::vector<AtlasPlace> places(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Lying down keeps shelves low; a picture too tall for any texture must lie down anyway.
        if (allowTurning && items[i].height > items[i].width) {
            std::swap(stored[i].width, stored[i].height);
            places[i].turned = true;
        }
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return stored[a].height != stored[b].height ? stored[a].height > stored[b].height
                                                    : stored[a].width > stored[b].width;
    });

    std::optional<Atlas> best;
    for (int width = kMinTextureSide; width <= kMaxTextureSide; width *= 2) {
        std::vector<AtlasPlace> trial = places;
        // Each picture keeps its padding to its right and below; at the texture's edge it may hang off.
        const auto height = PackShelves(stored, order, width + kPadding, trial);
        if (!height || *height - kPadding > kMaxTextureSide) continue;
        const int side = NextPowerOfTwo(*height - kPadding);
        if (!best || static_cast<long>(width) * side < static_cast<long>(best->width) * best->height)
            best = Atlas{width, side, std::move(trial)};
    }
    return best;
}

}  // namespace pack::sheet
