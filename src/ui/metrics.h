// CVDNGrp: the screen metrics every screen lays out with, and the screen object that shows the arcade
// picture. The metrics are process-wide static members, computed once at launch by AppOn from the window
// size in points: menus are designed for a 640-wide space (a 480-wide one on small windows), the
// cross-promotion screen for its own 480-wide space, and the game and attract areas have their own scales
// and margins, switched in and out with the save and restore pairs. The screen object (one while a game
// scene exists, built in screen.cpp) owns the 320 × 224 frame the arcade renders into, its texture and
// the two quads it is drawn on; building it computes the play and attract metrics.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace ui {

class CVDNGrp {
  public:
    // ---- Screen metrics (metrics.cpp) ----

    static engine::Size szWindow;  // points
    static engine::Size szPixel;   // pixels
    static engine::Size szHalf;
    static engine::Vec2 ptCenter;
    static engine::Vec2 ptAnchorTop;     // (0.5, 1)
    static engine::Vec2 ptAnchorCenter;  // (0.5, 0.5)
    static engine::Vec2 ptAnchorBottom;  // (0.5, 0)

    // Menu space: 1 in the 640-wide design, 0.75 in the 480-wide one.
    static float fMenuRate;
    static float fMenuScaleX;       // window width over the design width
    static float fMenuScaleY;       // effective menu width over the design width
    static float fMenuInvScaleX;    // design width over the effective menu width
    static float fMenuMargin;       // side margin in design units
    static float fMenuSpaceT;       // design height of the menu space
    static float fMenuSpaceC;       // half of it
    static engine::Vec2 ptMenuTop;  // top centre, centre and bottom centre of the window in design units
    static engine::Vec2 ptMenuCenter;
    static engine::Vec2 ptMenuBottom;

    // The cross-promotion screen's space.
    static float fMoreScale;
    static float fMoreMargin;
    static float fMoreSpaceC;
    static engine::Vec2 ptMoreCenter;

    // Design size of the game screen (set when the screen object is built).
    static float fGameWidth;
    static float fGameHeight;
    // Scales of the menu space while it is switched to the game or the attract area.
    static float fGameScaleX;
    static float fGameScaleY;

    // The game picture during stage play (window points), set when the screen object is built.
    static engine::Vec2 ptPlayMargin;
    static bool bPlayLong;  // the window is taller than the game screen's design
    static float fPlayScale;
    static float fPlayScaleX;
    static float fPlayScaleY;
    // The attract (demo) picture.
    static engine::Vec2 ptIdolMargin;
    static float fIdolScale;
    static float fIdolScaleX;
    static float fIdolScaleY;

    // The one saved copy of the menu metrics; saves and restores are strictly paired, never nested.
    static float fSaveRate;
    static float fSaveSpaceC;
    static float fSaveMargin;
    static engine::Vec2 ptSaveCenter;

    static std::string font;   // the TrueType font of labels
    static bool bShowLoading;  // the platform's loading indicator is shown (ShowLoading, HideLoading)

    // Computes every metric from the director's window size.
    static void AppOn();
    static void GameDiplaySave();
    static void GameDiplayRestore();
    static void DemoDiplaySave();
    static void DemoDiplayRestore();
    static void MoreDiplaySave();
    static void MoreDiplayRestore();

    // Design coordinates of the 640-wide layout into the current menu space.
    static engine::Vec2 ccpRate(float x, float y);
    static void ccpRate(engine::Vec2& point);
    static void ccsRate(engine::Size& size);
    static void ccrRate(engine::Rect& rect);

    // ---- The screen object (screen.cpp) ----

    static constexpr std::int32_t kImageWidth = 320;  // the arcade picture lies on its side on screen
    static constexpr std::int32_t kImageHeight = 224;

    // A quad's four corners (x, y) in window points, in triangle-strip order.
    using QuadCorners = std::array<float, 8>;

    CVDNGrp();
    virtual ~CVDNGrp();
    CVDNGrp(const CVDNGrp&) = delete;
    CVDNGrp& operator=(const CVDNGrp&) = delete;

    // Uploads the frame and draws it; inside the engine's draw phase.
    void Display();
    // Draws the last uploaded frame again (uploading it once more into a GL context made since).
    void DisplayPause();

    static void ShowLoading();
    static void HideLoading();

    // The frame the arcade renders into: kImageWidth × kImageHeight colour words, rows from the top.
    std::uint32_t* pixels() { return m_pixels.data(); }
    const QuadCorners& demoQuad() const { return m_demoQuad; }
    const QuadCorners& playQuad() const { return m_playQuad; }

  private:
    void draw(bool upload);
    void drawQuad(engine::Renderer& renderer, bool upload);

    std::array<float, 8> m_texCoords;
    QuadCorners m_demoQuad{};
    QuadCorners m_playQuad{};
    std::vector<std::uint32_t> m_pixels;
    engine::RefPtr<engine::Texture> m_texture;
    std::int32_t m_width = kImageWidth;
    std::int32_t m_height = kImageHeight;
    std::uint32_t m_uploadGeneration = 0;  // the GL context the frame was last uploaded into
};

}  // namespace ui
