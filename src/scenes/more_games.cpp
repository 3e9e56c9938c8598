/*
 * Builds the cross-promotion screen and answers its buttons. init() lays out the shared board and
 * its start and more buttons, then adds either the tip page or the grid of four games. The grid
 * draws a random order of the built-in games first, then tries the downloaded list, and m_builtIn
 * records which of the two the buttons stand for. onGames_B depends on that flag, on m_order or
 * m_links, and on the game buttons having consecutive tags from m_firstGameTag. The start button's
 * two handlers first cover the screen and hold off touches, then replace the scene with the
 * title's loading scene.
 */
#include "scenes/more_games.h"

#include <algorithm>
#include <vector>

#include "arcade/random.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "scenes/download/download.h"
#include "services/game_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace scenes {

// Other applications of the publisher.
const std::array<std::array<const char*, kBuiltInGames>, kBuiltInRows> kBuiltInGameIds{{
    {"com.quorvel.tidewright.kr", "com.quorvel.lanternfall.kr", "com.quorvel.copperreef.kr",
     "com.quorvel.kilnrunner.kr", "com.quorvel.skyloom.kr"},
    {"com.quorvel.tidewright", "com.quorvel.lanternfall", "com.quorvel.copperreef", "com.quorvel.kilnrunner",
     "com.quorvel.skyloom"},
}};

namespace {

// The cross-promotion screen's bit in MenuScene::onceIn.
constexpr std::uint32_t kMoreOnce = 1;
constexpr int kKoreaCountry = 1;
// These two are row numbers of kBuiltInGameIds, so they must follow the order of its rows.
constexpr int kKoreaRow = 0;
constexpr int kOtherRow = 1;

constexpr int kBoardZ = 0;
constexpr int kTopZ = 1;
constexpr int kButtonZ = 2;
constexpr int kTipZ = 2;
constexpr int kShineZ = -1;
constexpr int kAnimationTag = 161;

constexpr float kStartFrameSeconds = 0.125f;
constexpr float kGoldFrameSeconds = 0.1f;
constexpr std::uint8_t kShineLow = 100;
constexpr std::uint8_t kShineHigh = 255;
constexpr float kGamesScaleBigger = 1.05f;
constexpr float kFilmSeconds = 0.3f;
constexpr std::uint8_t kFilmOpacity = 255;
constexpr int kFilmZ = 1000;
constexpr float kStartNoTouchSeconds = 1.0f;

bool Korea() { return services::GameManager::getInstance()->getCountryCode() == kKoreaCountry; }

// A name from the downloaded list is used only as a plain file name inside the writable folder.
bool PlainFileName(const std::string& name) {
    // "." and ".." name folders, not files. An embedded '\0' is refused with the separators,
    // because a C file call would end the name there.
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// A sprite of a picture file in the writable folder; null when it cannot be read.
engine::RefPtr<engine::Sprite> DownloadedPicture(const std::string& name) {
    // The name is checked before it is joined to the folder, so a name with a separator never
    // reaches the file read.
    if (!PlainFileName(name)) return nullptr;
    const auto file = platform::ReadWholeFile(platform::DataFolder() + name);
    if (!file) return nullptr;
    auto picture = platform::DecodePicture(*file);
    if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
    // The alpha is multiplied in before the pixels are moved into the texture; after that move the
    // picture's pixels must not be used again.
    platform::PremultiplyAlpha(*picture);
    const int width = picture->width;
    const int height = picture->height;
    auto texture = engine::Texture::createWithPixels(std::move(picture->pixels), width, height, true);
    if (!texture) return nullptr;
    return engine::Sprite::createWithTexture(texture);
}

// Puts `picture` at the middle of the face of `button`; a picture file is shrunk to fit the face, while a
// frame of the sheet is drawn to size around its canvas's centre.
void PlaceOnFace(const engine::RefPtr<engine::Sprite>& picture, ui::SpriteButton& button, bool fit) {
    const engine::Rect face = ui::FrameLayout(button);
    const engine::Size size = picture->contentSize();
    // The smaller ratio keeps the whole picture inside the face without distorting it, and 1.0
    // stops a small picture from being enlarged. A 400 by 400 picture on a 200 by 100 face gets
    // min(0.5, 0.25, 1) = 0.25. The size test avoids a division by zero.
    if (fit && size.width > 0 && size.height > 0)
        picture->setScale(std::min({face.size.width / size.width, face.size.height / size.height, 1.0f}));
    picture->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the picture's middle, so this is the face's middle: a face at (10, 20) of 200
    // by 100 gives (110, 70).
    picture->setPosition({face.origin.x + face.size.width / 2, face.origin.y + face.size.height / 2});
    button.addChild(picture, 1, 0);
}

}  // namespace

// Gives null when init() fails; the local reference then releases the half-built layer.
engine::RefPtr<MoreGames> MoreGames::create() {
    auto layer = engine::MakeRef<MoreGames>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool MoreGames::init() {
    if (!MenuScene::init(ui::SceneId::kCrossPromotion, true)) return false;
    checkOn(kMoreOnce);
    // Paired with MoreDiplayRestore at the end of init(). A return added between the two would
    // leave the saved display values unrestored.
    ui::CVDNGrp::MoreDiplaySave();
    setScale(ui::CVDNGrp::fMoreScale);
    // Must come before addGameGrid(), whose random order is drawn from this seed.
    arcade::Seed(static_cast<std::uint32_t>(platform::WallSeconds()));

    addChildCenter("more_board", kBoardZ, {0, 0});
    addChildCenter("more_bottom", kBoardZ, {0, 0});
    addImageCenter("more_btn_more0", kButtonZ, ui::Handler(&MoreGames::onMore_B), nullptr);
    const int start = addImageCenter(Korea() ? "more_btn_start_ko0" : "more_btn_start_en0", kButtonZ,
                                     ui::Handler(&MoreGames::onStart_B), ui::Handler(&MoreGames::onStart_P));
    // The animation is attached to the start button by the tag that addImageCenter returned.
    addAnimation("more_btn", 0, 4, ui::AnimationType::kForever, {0, 0}, kStartFrameSeconds, start,
                 kAnimationTag);
    addChildCenter(Korea() ? "more_top_kr" : "more_top", kTopZ, {0, 0});

    // With the tip page the game buttons do not exist, so onGames_B is not wired and the grid's
    // fields keep their defaults.
    if (tooltip) {
        addTipPage();
    } else {
        addGameGrid();
    }
    ui::CVDNGrp::MoreDiplayRestore();
    return true;
}

void MoreGames::addTipPage() {
    addChildCenter("more_tip", kTipZ, {0, 0});
    const int booster = addChildMove("more_booster", kTipZ, {0, 0});
    addShine(booster, "more_shine", kShineLow, kShineHigh);
    addAnimation("more_gold0", 0, 7, ui::AnimationType::kForever, {0, 0}, kGoldFrameSeconds,
                 ui::AnimationParent::kMenuCenter, 0);
}

void MoreGames::addGameGrid() {
    // The built-in pictures in a random order, none twice.
    std::vector<std::int32_t> pool{0, 1, 2, 3, 4};
    // Each pass takes one entry out of the pool, so five slots use up five entries and the pool is
    // not empty at any draw. With {0, 1, 2, 3, 4}, pick 2 gives 2 and leaves {0, 1, 3, 4}; pick 2
    // again gives 3.
    for (std::int32_t& slot : m_order) {
        const auto pick =
            static_cast<std::ptrdiff_t>(arcade::Random(static_cast<std::uint32_t>(pool.size())));
        slot = pool[static_cast<std::size_t>(pick)];
        pool.erase(pool.begin() + pick);
    }

    ui::SpriteButton::m_scaleBigger = kGamesScaleBigger;
    for (int i = 0; i < kPromotedGames; ++i) {
        const int tag = addButtonCenter(ui::strKind("more_btn_game0", static_cast<std::int8_t>(i)), kButtonZ,
                                        ui::Handler(&MoreGames::onGames_B), nullptr);
        // Only the first tag is kept: the other buttons are found as m_firstGameTag + i. Nothing
        // else that takes a tag may be added inside this loop.
        if (i == 0) m_firstGameTag = tag;
        // The button's own frame is made transparent; the button remains to take the press and to
        // give PlaceOnFace its area.
        changeOpacity(tag, 0);
    }

    // Runs after the buttons exist, because it looks them up by tag. On failure it has placed no
    // picture, so the two lists do not mix on screen.
    m_builtIn = !addDownloadedPictures();
    if (m_builtIn) {
        // shownBuiltIn(i) reads m_order[i + 1], so the four buttons show slots 1 to 4 and the game
        // in slot 0 is left out this time.
        for (int i = 0; i < kPromotedGames; ++i) {
            ui::SpriteButton* button = buttonOf(m_firstGameTag + i);
            auto picture = engine::Sprite::createWithSpriteFrameName(
                ui::strKind("more_img_game0", static_cast<std::int8_t>(shownBuiltIn(i))));
            if (button && picture) PlaceOnFace(picture, *button, false);
        }
    }
    m_row = Korea() ? kKoreaRow : kOtherRow;
}

bool MoreGames::addDownloadedPictures() {
    std::array<DLInfo, kPromotedGames> entries;
    // It is all four or none: with three entries the function gives up before touching a button or
    // a link.
    if (More_GetDLInfoCount() < kPromotedGames || More_GetDLInfo(entries) != kPromotedGames) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_links[i] = entries[i].link;
        // A picture that cannot be read leaves its button bare; its link still answers.
        auto picture = DownloadedPicture(entries[i].imageFile);
        ui::SpriteButton* button = buttonOf(m_firstGameTag + static_cast<int>(i));
        if (picture && button) PlaceOnFace(picture, *button, true);
    }
    // True means that four entries were read, even if some of their pictures could not be drawn.
    return true;
}

void MoreGames::onStart_B(ui::SpriteButton*) {
    addFilm(kFilmSeconds, kFilmOpacity, kFilmZ);
    // Touches stay off for 1 second, longer than the 0.3 seconds given to the film.
    notouchDelay(kStartNoTouchSeconds);
}

void MoreGames::onStart_P(ui::SpriteButton*) {
    engine::Director::instance().replaceScene(ui::LoadingSceneFor(ui::SceneCode::kTitle));
}

void MoreGames::onMore_B(ui::SpriteButton*) {
    services::GameManager* manager = services::GameManager::getInstance();
    manager->easyTracker("MoreGames", 0, " ", " ", " ", " ");
    manager->actQuorvel();
}

void MoreGames::onGames_B(ui::SpriteButton* button) {
    // Turns the pressed button's tag into its place in the grid, 0 to 3; anything else is dropped
    // before it can index an array.
    const int k = pushButton(m_firstGameTag, button);
    if (k < 0 || k >= kPromotedGames) return;
    services::GameManager* manager = services::GameManager::getInstance();
    manager->easyTracker("MoreGames", 0, " ", " ", " ", " ");
    if (m_builtIn) {
        // Uses the same shownBuiltIn() mapping as the pictures, so the columns of kBuiltInGameIds
        // must keep the pictures' numbering. With m_order {3, 0, 4, 1, 2}, button 1 shows picture
        // 4 and opens column 4 of the row.
        manager->actMarketApp(
            kBuiltInGameIds[static_cast<std::size_t>(m_row)][static_cast<std::size_t>(shownBuiltIn(k))]);
    } else {
        manager->actMarketApp(m_links[static_cast<std::size_t>(k)]);
    }
}

}  // namespace scenes
