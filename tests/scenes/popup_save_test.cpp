// The cloud save: the popup and its questions, the waiting popup's delay and its deaf back key, and the
// result boxes that take the waiting popup's place, with a load reply fed through the reply dispatcher.
#include "scenes/popup_save.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

#include "arcade/random.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "scenes/popup_box.h"
#include "scenes/popup_flex.h"
#include "screen_fixture.h"
#include "services/game_manager.h"
#include "services/game_server/http_manager.h"
#include "services/game_server/json_manager.h"
#include "services/game_server/protocol.h"
#include "services/upcalls.h"
#include "storage/cipher.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_json.h"
#include "storage/save_manager.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::ScreenFixture;
namespace gs = services::game_server;

constexpr const char* kAccount = "Ada Harvond";

class PopupSaveTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        services::GameManager::getInstance()->setAccountName(kAccount);
    }
    // The account name sits in a singleton and would outlast the test, so it is reset before the
    // base fixture is taken down.
    void TearDown() override {
        services::GameManager::getInstance()->setAccountName("");
        ScreenFixture::TearDown();
    }

    // Opens the cloud save on the main menu and lets its note come up.
    PopupSave* open() {
        show(ui::SceneId::kMainMenu);
        auto popup = PopupSave::create();
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        screen->addPopup(popup, ui::SceneId::kCloudSave);
        // The note comes up some time after the popup is added, so the frames must pass before a
        // test looks for it or taps it.
        frames(30);
        return popup.get();
    }
    // Opens the cloud save and dismisses its note.
    PopupSave* openPastNote() {
        PopupSave* popup = open();
        // Taps only if the note really is on top, so that no tap goes to some other box.
        if (topBox() && topBox()->message() == BoxMessage::kSaveNotice) tapFrame("popup_btn_ok");
        return popup;
    }
    // The cast gives null when the top popup is of another type, so a check on topBox() or
    // topFlex() also proves which kind of popup is on top.
    static PopupBox* topBox() { return dynamic_cast<PopupBox*>(ui::MenuScene::getPopup()); }
    static PopupFlex* topFlex() { return dynamic_cast<PopupFlex*>(ui::MenuScene::getPopup()); }
    static bool shown(const char* frame) { return !spritesOf(frame).empty(); }

    // The texts of the labels on the account plate.
    static std::vector<std::string> plateTexts() {
        std::vector<std::string> texts;
        for (engine::Sprite* plate : spritesOf("psave_mail_zone")) collectTexts(*plate, texts);
        return texts;
    }
    // Walks the whole subtree, parents before children, so a label is found however deep it sits
    // on the plate.
    static void collectTexts(const engine::Node& node, std::vector<std::string>& texts) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node))
            texts.push_back(label->string());
        for (const auto& child : node.children()) collectTexts(*child, texts);
    }
};

TEST_F(PopupSaveTest, ShowsTheAccountNameWhenThereIsOne) {
    struct Case {
        const char* account;
        std::vector<std::string> texts;
    };
    // The second row expects no label at all on the plate, while the plate itself and the buttons
    // must still be there.
    const Case cases[] = {{kAccount, {kAccount}}, {"", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        services::GameManager::getInstance()->setAccountName(c.account);
        ASSERT_TRUE(openPastNote());
        EXPECT_EQ(plateTexts(), c.texts);
        for (const char* frame : {"psave_mail_zone", "psave_save_button", "psave_load_button", "psave_close"})
            EXPECT_TRUE(shown(frame)) << frame;
    }
}

TEST_F(PopupSaveTest, TheNoteOnChangingDevicesComesUpOverThePopup) {
    PopupSave* popup = open();
    ASSERT_TRUE(popup);
    PopupBox* note = topBox();
    ASSERT_TRUE(note) << "the note is the top of the popup stack";
    EXPECT_EQ(note->flags(), BoxFlags::kOk | BoxMessage::kSaveNotice);
    EXPECT_EQ(note->parent(), popup);
    // This button would open the save question if the touch came through. The note staying on top
    // shows that it did not.
    tapFrame("psave_save_button");
    EXPECT_EQ(topBox(), note) << "the popup under the note takes no touch";
    tapFrame("popup_btn_ok");
    EXPECT_EQ(ui::MenuScene::getPopup(), popup);
}

TEST_F(PopupSaveTest, EachButtonAsksFirstAndYesStartsTheWait) {
    struct Case {
        const char* button;
        int question;
    };
    const Case cases[] = {{"psave_save_button", BoxMessage::kSaveQuestion},
                          {"psave_load_button", BoxMessage::kLoadQuestion}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The first case ends with the waiting popup still open, so each case starts from a newly
        // built screen and popup.
        PopupSave* popup = openPastNote();
        ASSERT_TRUE(popup);
        tapFrame(c.button);
        ASSERT_TRUE(topBox());
        EXPECT_EQ(topBox()->flags(), BoxFlags::kNoYes | c.question);
        tapFrame("popup_btn_no");
        EXPECT_EQ(ui::MenuScene::getPopup(), popup) << "No goes back to the popup";
        // No has dropped the question without starting anything, so the button must be tapped
        // again to reach Yes.
        tapFrame(c.button);
        tapFrame("popup_btn_yes");
        ASSERT_TRUE(topFlex());
        EXPECT_EQ(topFlex()->parent(), popup);
        EXPECT_TRUE(ui::CVDNGrp::bShowLoading);
    }
}

TEST_F(PopupSaveTest, TheBackKeyClosesThePopupAndTheBannerGoesWithIt) {
    // Held so that the parent can be read after the back key has removed the popup. Releasing it
    // below destroys the popup, and the banner must have been hidden by then.
    engine::RefPtr<PopupSave> popup(openPastNote());
    ASSERT_TRUE(popup);
    java->calls.clear();
    engine::Director::instance().backKey();
    frames(1);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_TRUE(ui::MenuScene::popupArray.empty());
    EXPECT_EQ(screen->postPopups, 1);
    popup.reset();
    EXPECT_EQ(java->count("hideAd"), 1);
}

TEST_F(PopupSaveTest, FitsEveryWindow) {
    for (const testing::WindowSize& window : testing::kWindowSizes) {
        SCOPED_TRACE(window.name);
        const std::string size = window.name;
        useWindow(window.width, window.height);
        for (const char* account : {kAccount, ""}) {
            services::GameManager::getInstance()->setAccountName(account);
            ASSERT_TRUE(open());
            writePng("popup_save_" + size + "_note");
            tapFrame("popup_btn_ok");
            for (const char* frame :
                 {"psave_mail_zone", "psave_save_button", "psave_load_button", "psave_close"})
                EXPECT_TRUE(insideWindow(frame)) << frame;
            // The suffix depends on whether the name has a first character, which keeps the
            // pictures of the two accounts apart.
            writePng("popup_save_" + size + (*account ? "_account" : "_no_account"));
        }
        // The popup of the last account is still open with its note dismissed, so the question and
        // the wait are pictured on it without opening another.
        tapFrame("psave_load_button");
        writePng("popup_save_" + size + "_question");
        tapFrame("popup_btn_yes");
        writePng("popup_save_" + size + "_wait");
    }
}

// The waiting popup over the cloud save, as the Yes of a question leaves it.
class PopupFlexTest : public PopupSaveTest {
  protected:
    // Adds the waiting popup directly instead of answering a question, so a test can choose save
    // or load by the flag. Returns null if the cloud save did not open or the wait is not on top.
    PopupFlex* wait(bool save) {
        PopupSave* popup = openPastNote();
        if (!popup) return nullptr;
        popup->addPopup(PopupFlex::create(save), ui::SceneId::kSaveProgress);
        return topFlex();
    }
};

// A seed after which the first draw of Random(50) is `draw`.
std::uint32_t SeedDrawing(std::uint32_t draw) {
    for (std::uint32_t seed = 1;; ++seed) {
        arcade::Seed(seed);
        if (arcade::Random(50) == draw) return seed;
    }
}

TEST_F(PopupFlexTest, TheRequestGoesOutBetweenOneAndFivePointNineSeconds) {
    // Without an account the request ends at once in the network-failure box, which shows it went out.
    services::GameManager::getInstance()->setAccountName("");
    struct Case {
        std::uint32_t draw;
        float seconds;
    };
    // The delay is one second plus a tenth for each unit drawn: 0 gives 1.0 and 49 gives 1 + 4.9 =
    // 5.9 seconds, the two ends of the range.
    const Case cases[] = {{0, 1.0f}, {49, 5.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Seeds again after the search, so that the popup's draw is the first one. This holds only
        // while nothing that wait() opens on the way draws a number before it.
        arcade::Seed(SeedDrawing(c.draw));
        ASSERT_TRUE(wait(true));
        // Stops three frames short of the delay, where the wait must still be up, then runs five
        // more to end two frames past it. The margin allows for rounding in the frame steps while
        // still pinning the delay closely.
        seconds(c.seconds - 3 * kFrameSeconds);
        EXPECT_TRUE(topFlex()) << "not sent yet";
        seconds(5 * kFrameSeconds);
        ASSERT_TRUE(topBox()) << "sent";
        EXPECT_EQ(topBox()->flags(), BoxFlags::kOk | BoxMessage::kNetworkFailed);
    }
}

TEST_F(PopupFlexTest, TheBackKeyCannotEndTheWait) {
    PopupFlex* flex = wait(false);
    ASSERT_TRUE(flex);
    engine::Director::instance().backKey();
    frames(1);
    // Comparing with the same pointer shows that the wait was neither closed nor replaced by
    // another.
    EXPECT_EQ(topFlex(), flex);
    EXPECT_TRUE(flex->parent());
}

// The result of a save or load, by the server's code: the box that replaces the waiting popup.
struct ResultCase {
    const char* name;
    bool save;
    int code;
    int message;
};

class ResultBoxTest : public PopupFlexTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultBoxTest, TakesThePlaceOfTheWaitAndShowsTheBalances) {
    const ResultCase& c = GetParam();
    useWindow(480, 800);
    PopupFlex* flex = wait(c.save);
    ASSERT_TRUE(flex);
    // The result takes the waiting popup off the screen; this reference lets the test read its
    // parent afterwards.
    const engine::RefPtr<PopupFlex> held(flex);
    // Read before the result arrives, since the waiting popup has no parent after that.
    PopupSave* popup = dynamic_cast<PopupSave*>(flex->parent());
    ASSERT_TRUE(popup);
    screen->MenuUIInit(ui::BarMode::kMainMenu);
    ui::MenuScene::networkOn();
    // Changed after the bar was built, so the screen can show 4242 only if the result refreshes
    // the balances.
    storage::userInfo->gold = 4242;

    (c.save ? services::AfterH7261Save : services::AfterH7261Load)(c.code);
    frames(1);
    ASSERT_TRUE(topBox());
    EXPECT_EQ(topBox()->flags(), BoxFlags::kOk | c.message);
    // The box hangs on the cloud save and not on the wait it replaces, so it outlives the wait,
    // and OK leads back to the cloud save.
    EXPECT_EQ(topBox()->parent(), popup);
    EXPECT_EQ(held->parent(), nullptr) << "the waiting popup is gone";
    EXPECT_FALSE(screen->m_busy);
    EXPECT_FALSE(ui::CVDNGrp::bShowLoading);
    EXPECT_EQ(screen->shownGold, 4242);
    frames(30);
    writePng(std::string("popup_save_480x800_result_") + c.name);
    tapFrame("popup_btn_ok");
    EXPECT_EQ(ui::MenuScene::getPopup(), popup) << "OK goes back to the cloud save";
}

// The same code can mean different boxes: kNoData tells a load that there is no saved data, but
// counts as a network failure for a save. Both kDone and kSavedOver are a finished save. A code
// with no meaning of its own, such as 7, ends in the failure box.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultBoxTest,
    ::testing::Values(ResultCase{"LoadDone", false, gs::result::kDone, BoxMessage::kLoadDone},
                      ResultCase{"LoadNoCopy", false, gs::result::kNoData, BoxMessage::kNoSavedData},
                      ResultCase{"LoadFailed", false, gs::result::kFailed, BoxMessage::kNetworkFailed},
                      ResultCase{"LoadUnknown", false, 7, BoxMessage::kNetworkFailed},
                      ResultCase{"SaveDone", true, gs::result::kDone, BoxMessage::kSaveDone},
                      ResultCase{"SaveOver", true, gs::result::kSavedOver, BoxMessage::kSaveDone},
                      ResultCase{"SaveNoCopy", true, gs::result::kNoData, BoxMessage::kNetworkFailed},
                      ResultCase{"SaveFailed", true, gs::result::kFailed, BoxMessage::kNetworkFailed}),
    [](const auto& param) { return std::string(param.param.name); });

// A load reply of the game server, as the reply dispatcher gets it.
class LoadReplyTest : public PopupFlexTest {
  protected:
    // The keys are stored before a test calls receive(), which encrypts the reply it builds.
    void SetUp() override {
        PopupFlexTest::SetUp();
        for (void (*store)() : {storage::netwKey1, storage::netwKey2, storage::netwKey3, storage::netwKey4})
            store();
    }
    // Packs the reply as compact JSON, encrypted and in base64, and hands it to the dispatcher
    // with a newly made load request, so the test covers the unpacking too. The length passed is
    // that of the encoded text, not of the JSON.
    static void receive(const Json::Value& reply) {
        const std::string ifid(gs::IdOf(gs::Interface::kLoad));
        const std::string body = storage::encrypt_base64(storage::CompactJson(reply));
        services::JsonManager::getInstance()->ReceiveData(
            services::kTagMarker, ifid, body, body.size(),
            services::JsonManager::getInstance()->requestH7261Load(ifid));
    }
};

TEST_F(LoadReplyTest, LoadDoneOnlyWhenTheCopyWasApplied) {
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    // The copy is taken while gold is 31337, then 5 is put back and saved. From here on 31337
    // exists only inside the copy, so finding it later proves that the copy was applied.
    storage::userInfo->gold = 31337;
    const std::string copy = saves->saveStringStruct();
    storage::userInfo->gold = 5;
    saves->saveDataStruct();
    struct Case {
        const char* name;
        std::function<void(Json::Value&)> fill;
        int message;
        std::int32_t gold;
    };
    const Case cases[] = {
        {"the settings", [&](Json::Value& r) { r[gs::field::kSettings] = copy; }, BoxMessage::kLoadDone,
         31337},
        {"no copy at all", [](Json::Value&) {}, BoxMessage::kNetworkFailed, 5},
        {"texts that are no copy",
         [](Json::Value& r) {
             r[gs::field::kSettings] = "not a copy";
             r[gs::field::kRecords] = "";
         },
         BoxMessage::kNetworkFailed, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves 31337 in memory and in the file, so both are set back to 5;
        // otherwise the cases that apply nothing would start from the wrong balance.
        storage::userInfo->gold = 5;
        saves->saveDataStruct();
        ASSERT_TRUE(wait(false));
        Json::Value reply(Json::objectValue);
        reply[gs::field::kInterface] = std::string(gs::IdOf(gs::Interface::kLoad));
        // The server reports success in all three cases, so the box depends on whether a copy
        // could be applied and not on this code alone.
        reply[gs::field::kResult] = gs::result::kDone;
        c.fill(reply);
        receive(reply);
        frames(1);
        ASSERT_TRUE(topBox());
        EXPECT_EQ(topBox()->flags(), BoxFlags::kOk | c.message);
        EXPECT_EQ(storage::userInfo->gold, c.gold);
        // Reads the file back over the record in memory, so the second check covers what was
        // saved: 31337 after a good copy, the old 5 after the others.
        ASSERT_TRUE(saves->loadDataStruct());
        EXPECT_EQ(storage::userInfo->gold, c.gold) << "as saved";
    }
}

}  // namespace
}  // namespace scenes
