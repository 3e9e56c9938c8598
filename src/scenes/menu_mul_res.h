// The result screen of a multiplayer game. It opens while others may still be flying: one bar per
// participant shows plane, flag, score and the points its place is worth, and the bars re-sort as scores
// arrive. When every participant is done, or the wait runs out, the places are final: medals drop onto
// the bars, the local player is paid the points of its place, the insignia gauge fills (with the insignia
// popup on a rank-up), the win streak and achievements are counted, and the buttons lead through the
// interstitial back to the multiplayer selection. Participants send each other emotes meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace scenes {

inline constexpr int kResultBarCount = storage::kMultiParticipantCount;

class MenuMulRes : public ui::MenuScene {
  public:
    // One participant's bar and what it shows, so that it is redrawn only on a change.
    struct Bar {
        int tag = 0;
        int seat = -1;          // its multiHero entry
        std::string id;         // the participant the bar was built for; a seat taken by another is left
        engine::Vec2 base;      // the laid-out place: the top row
        int scoreLabelTag = 0;  // on the bar's holder
        int pointLabelTag = 0;  // on the bar's holder
        std::int32_t position = -1;
        std::int32_t place = -1;
        std::int32_t score = 0;
        std::int32_t done = 0;
        bool left = false;  // the participant left the room
    };

    static engine::RefPtr<MenuMulRes> create();

    ~MenuMulRes() override;

    using ui::MenuScene::init;
    bool init();
    // The insignia and its progress from the total points, nothing final yet.
    void initMulRes();
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void postPopup() override;
    void keyBackClicked() override;

    // Moves each bar to its participant's position by score and shows its place's points, score and
    // finish; at once when `instant`.
    void sortRankBar(bool instant);
    void initEmoticonBox();
    void showEmoticonBox(bool open, bool instant);
    void callEmoticon();

    void onOk(ui::SpriteButton* button);
    void onLeader(ui::SpriteButton* button);
    void onPosting(ui::SpriteButton* button);
    void onToday_B(ui::SpriteButton* button);
    void onEmoticon_B(ui::SpriteButton* button);
    void onEmoticonBox_B(ui::SpriteButton* button);
    void onBack(ui::SpriteButton* button);

    // What a test looks at.
    bool finished() const { return m_finished; }
    int barCount() const { return m_barCount; }
    const Bar& bar(int i) const { return m_bars[static_cast<std::size_t>(i)]; }
    std::int32_t insignia() const { return m_insignia; }
    std::int32_t current() const { return m_current; }
    std::int32_t next() const { return m_next; }
    bool atTop() const { return m_atTop; }
    bool insigniaPopupPending() const { return m_insigniaPending; }
    bool emoticonBoxOpen() const { return m_emoticonOpen; }
    int okTag() const { return m_okTag; }
    int leaderTag() const { return m_leaderTag; }
    int backTag() const { return m_backTag; }
    int scoreTag() const { return m_scoreTag; }
    int scoreLabelTag() const { return m_scoreLabelTag; }
    int pointLabelTag() const { return m_pointLabelTag; }
    int progressLabelTag() const { return m_progressLabelTag; }

  private:
    // Building the screen.
    void drawHeader();
    void drawInsignia();
    void drawBars();
    void drawBar(Bar& bar);
    // The bars' changes.
    void moveBar(Bar& bar, std::int32_t position, std::int32_t place, bool instant);
    void markDone(Bar& bar);
    void markLeft(Bar& bar);
    void showEmotes();
    // The places become final.
    void finish();
    void dropMedals();
    void showLocalMedal(std::int32_t place);
    void payPoints(std::int32_t points);
    void countStreak(std::int32_t place) const;
    void countAchievements(std::int32_t points) const;
    // The gauge after the payment, and the insignia it may reach.
    void fillInsignia(float dt);
    void openInsigniaPopup();
    void showProgress();
    void sendLocalEmote();
    // Leaves the room and the screen: the ways out once the places are final.
    void leaveRoom();

    bool m_finished = false;
    bool m_atTop = false;
    bool m_insigniaPending = false;
    bool m_frozen = false;  // the room was lost: the screen waits for its box
    bool m_emoticonOpen = false;
    std::int32_t m_insignia = 0;
    std::int32_t m_current = 0;
    std::int32_t m_next = 1;
    float m_elapsed = 0;
    std::array<Bar, kResultBarCount> m_bars{};
    int m_barCount = 0;

    int m_okTag = 0;
    int m_leaderTag = 0;
    int m_postingTag = 0;
    int m_backTag = 0;
    int m_insigniaTag = 0;
    int m_gaugeTag = 0;
    int m_progressLabelTag = 0;
    int m_scoreTag = 0;
    int m_scoreLabelTag = 0;
    int m_pointLabelTag = 0;
    int m_medalTag = 0;
    int m_emoticonBoxTag = 0;
    int m_firstEmoticonTag = 0;
};

}  // namespace scenes
