// Packing frames into one texture: every picture inside, none touching another, the texture as small as
// the pictures allow.
#include "pack/sheet/atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace pack::sheet {
namespace {

struct Case {
    const char* what;
    std::vector<AtlasItem> items;
    bool allowTurning;
    int width, height;  // the texture expected
};

TEST(SheetAtlas, PacksWithoutOverlapIntoTheSmallestTexture) {
    // The expected sides are powers of two: 640 high needs 1024, and 40 x 300 needs 64 x 512. In
    // the mixed set the picture 300 long rules out 256 x 256 even when turned.
    const std::vector<Case> cases = {
        {"one picture the size of a texture", {{1024, 640}}, false, 1024, 1024},
        {"a tall picture lies down", {{640, 1024}}, true, 1024, 1024},
        {"a tall picture stands when it may not turn", {{40, 300}}, false, 64, 512},
        {"a mixed set",
         {{300, 40}, {30, 200}, {100, 100}, {64, 64}, {64, 64}, {175, 22}, {10, 10}},
         true,
         512,
         256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto atlas = PackAtlas(c.items, c.allowTurning);
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->width, c.width);
        EXPECT_EQ(atlas->height, c.height);
        // Checked before the loop, which pairs places with items by index.
        ASSERT_EQ(atlas->places.size(), c.items.size());
        struct Area {
            int x0, y0, x1, y1;
        };
        std::vector<Area> areas;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const AtlasPlace& p = atlas->places[i];
            EXPECT_TRUE(c.allowTurning || !p.turned);
            // A turned picture takes its height as width: 640 x 1024 lies in an area 1024 wide and
            // 640 high.
            const int w = p.turned ? c.items[i].height : c.items[i].width;
            const int h = p.turned ? c.items[i].width : c.items[i].height;
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            // No padding is asked for at the texture's edge; the 1024 x 640 picture fills the
            // whole width.
            EXPECT_LE(p.x + w, atlas->width);
            EXPECT_LE(p.y + h, atlas->height);
            areas.push_back({p.x, p.y, p.x + w, p.y + h});
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const Area& a = areas[i];
                const Area& b = areas[j];
                // x1 and y1 are exclusive, and a gap of kPadding along one axis is enough:
                // pictures may share columns if their rows are apart.
                const bool apart = a.x1 + kPadding <= b.x0 || b.x1 + kPadding <= a.x0 ||
                                   a.y1 + kPadding <= b.y0 || b.y1 + kPadding <= a.y0;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
    }
}

TEST(SheetAtlas, RefusesWhatNoTextureHolds) {
    EXPECT_FALSE(PackAtlas({{kMaxTextureSide + 1, 8}}, false));
    // Turning gains nothing for squares, so this set is refused although turning is allowed.
    EXPECT_FALSE(PackAtlas(std::vector<AtlasItem>(5, AtlasItem{1100, 1100}), true));
}

}  // namespace
}  // namespace pack::sheet
