/*
 * Checks how holders of a sheet are counted, reading the real frame and texture caches: a load
 * adds a holder, an unload takes one away, and the frames and texture go with the last. The
 * fixture writes small sheets into both scale folders and sets the global menu rate that picks
 * one. As the counts and the rate live outside the fixture, both are reset around each test body.
 */
#include "ui/sheets.h"

#include <gtest/gtest.h>

#include "engine/gl_fixture.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "ui/metrics.h"

namespace ui {
namespace {

using engine::testing::FrameSpec;
using engine::testing::GlFixture;

constexpr float kFullRate = 1.0f;
constexpr float kSmallRate = 0.75f;

// Two sheets, "coins" and "stars", at both scales; a frame's width tells the scale it came from.
class SheetsTest : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        savedRate_ = CVDNGrp::fMenuRate;
        CVDNGrp::fMenuRate = kFullRate;
        initPList();
        for (const char* sheet : {"coins", "stars"}) {
            writeScale("ihd", sheet, 8);
            writeScale("isd", sheet, 6);
        }
    }
    void TearDown() override {
        initPList();
        CVDNGrp::fMenuRate = savedRate_;
        GlFixture::TearDown();
    }

    // The two frames lie at y 0 and y 4, so together they fill the sheet's height of 8. Frame
    // names carry no folder, so both scales compete for the same names in the cache.
    void writeScale(const std::string& folder, const std::string& sheet, float width) {
        const std::vector<FrameSpec> frames{
            {.name = sheet + "_a", .rect = {{0, 0}, {width, 4}}, .offset = {}, .sourceSize = {width, 4}},
            {.name = sheet + "_b", .rect = {{0, 4}, {width, 4}}, .offset = {}, .sourceSize = {width, 4}},
        };
        writeSheet(
            folder + "/" + sheet, 8, 8,
            [](int, int) {
                return std::array<std::uint8_t, 4>{9, 9, 9, 255};
            },
            frames);
    }

    static bool framesCached(const std::string& sheet) {
        auto& frames = engine::SpriteFrameCache::instance();
        return frames.findSpriteFrame(sheet + "_a") && frames.findSpriteFrame(sheet + "_b");
    }
    // Not the negation of framesCached: with one frame left both helpers return false, so a half
    // freed sheet fails whichever check is made.
    static bool framesGone(const std::string& sheet) {
        auto& frames = engine::SpriteFrameCache::instance();
        return !frames.findSpriteFrame(sheet + "_a") && !frames.findSpriteFrame(sheet + "_b");
    }
    // The key holds the folder, which tells the two scales apart where the frame names cannot.
    static bool textureCached(const std::string& folder, const std::string& sheet) {
        return static_cast<bool>(
            engine::TextureCache::instance().textureForKey(folder + "/" + sheet + ".png"));
    }

    float savedRate_ = 0;
};

TEST_F(SheetsTest, TheLastHolderFreesFramesAndTexture) {
    loadPList("coins");
    loadPList("coins");
    ASSERT_TRUE(framesCached("coins"));
    ASSERT_TRUE(textureCached("ihd", "coins"));

    // Two loads made two holders, so one is left here and nothing may be freed yet.
    unloadPList("coins");
    EXPECT_TRUE(framesCached("coins"));
    EXPECT_TRUE(textureCached("ihd", "coins"));

    unloadPList("coins");
    EXPECT_TRUE(framesGone("coins"));
    EXPECT_FALSE(textureCached("ihd", "coins"));

    // Freed sheets load again.
    loadPList("coins");
    EXPECT_TRUE(framesCached("coins"));
}

TEST_F(SheetsTest, ANameTheTableDoesNotKnowIsFreedAtOnceAndLeavesTheOthers) {
    loadPList("coins");
    loadPList("coins");
    // Loaded past the table, as the loading scene's caches may hold a sheet.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ihd/stars.plist"));

    unloadPList("stars");
    EXPECT_TRUE(framesGone("stars"));
    EXPECT_FALSE(textureCached("ihd", "stars"));

    // "coins" kept both holders.
    unloadPList("coins");
    // Had the unload of "stars" taken a holder from "coins", the count would have reached 0 by now
    // and this check would fail.
    EXPECT_TRUE(framesCached("coins"));
    unloadPList("coins");
    EXPECT_TRUE(framesGone("coins"));
}

TEST_F(SheetsTest, AfterInitTheFirstUnloadFrees) {
    loadPList("coins");
    loadPList("coins");
    loadPList("stars");
    initPList();
    // The counts are dropped, the frames are not.
    EXPECT_TRUE(framesCached("coins"));
    EXPECT_TRUE(framesCached("stars"));

    // Without the initPList above, two loads less one unload would leave a holder and keep the
    // frames.
    unloadPList("coins");
    EXPECT_TRUE(framesGone("coins"));
    EXPECT_FALSE(textureCached("ihd", "coins"));
    EXPECT_TRUE(framesCached("stars"));
}

TEST_F(SheetsTest, TheMenuRateChoosesTheFolder) {
    struct Case {
        float rate;
        const char* folder;
        float width;
    };
    // The last rate is just above full and still expects the small folder, so choosing "ihd" for
    // any rate of at least 1 would fail here.
    for (const Case& c : {Case{kFullRate, "ihd", 8}, Case{kSmallRate, "isd", 6}, Case{1.0001f, "isd", 6}}) {
        SCOPED_TRACE(c.rate);
        CVDNGrp::fMenuRate = c.rate;
        loadPList("coins");
        const auto frame = engine::SpriteFrameCache::instance().findSpriteFrame("coins_a");
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->rect().size.width, c.width);
        EXPECT_TRUE(textureCached(c.folder, "coins"));
        // Freed in every round, since frames left over from one folder would answer to the same
        // names in the next.
        unloadPList("coins");
        EXPECT_TRUE(framesGone("coins"));
        EXPECT_FALSE(textureCached(c.folder, "coins"));
    }
}

}  // namespace
}  // namespace ui
