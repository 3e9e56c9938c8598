/*
 * Draws label pictures into render textures, in two independent ways. For an outline, the label
 * itself is recoloured, drawn repeatedly around a circle and then put back as it was, with the
 * result attached behind it. For rich text, RichTextReader turns the bytes into pieces, each a
 * node with a line number; Measure adds up the lines to size the texture, and DrawLines places the
 * pieces in it. Measure and DrawLines apply the same spacing rules, so a change to one needs the
 * same change in the other.
 */
#include "ui/format/labels.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/director.h"
#include "engine/renderer.h"
#include "ui/format/text.h"
#include "ui/format/utf8.h"
#include "ui/metrics.h"

namespace ui {
namespace {

// ---- Outline ----

constexpr float kStrokeRadiusPerWidth = 0.1f;
// Copies times step must make 360 degrees, here 12 × 30, for the outline to close.
constexpr int kStrokeCopies = 12;
constexpr double kStrokeStepDegrees = 30;
constexpr float kStrokeUserValuePerWidth = 100;
constexpr float kChannelMax = 255;
constexpr int kBehindLabel = -1;
// For colour premultiplied by alpha, as label textures are.
constexpr engine::BlendFunc kStrokeBlend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

// What createStroke changes on the label while it draws the copies.
struct LabelLook {
    engine::Vec2 position;
    engine::Color3 colour;
    std::uint8_t opacity;
    bool visible;
    engine::BlendFunc blend;
};

// Taken before the label is changed, and handed to Restore after the drawing.
LabelLook LookOf(const engine::Sprite& label) {
    return {label.position(), label.color(), label.opacity(), label.isVisible(), label.blendFunc()};
}

void Restore(engine::Sprite& label, const LabelLook& look) {
    label.setPosition(look.position);
    label.setColor(look.colour);
    label.setBlendFunc(look.blend);
    label.setVisible(look.visible);
    label.setOpacity(look.opacity);
}

// Moves the label itself around `base`, in the target's coordinates, and leaves it at the last
// position; the caller restores it. Copy 0 lies straight above the base at (0, radius), copy 3, at
// 90 degrees, to its right at (radius, 0).
void DrawCopiesAround(engine::Sprite& label, engine::RenderTexture& target, engine::Vec2 base, float radius) {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer || !target.begin(*renderer)) return;
    for (int copy = 0; copy < kStrokeCopies; ++copy) {
        const double angle = copy * kStrokeStepDegrees * std::numbers::pi / 180;
        label.setPosition(base + engine::Vec2{static_cast<float>(radius * std::sin(angle)),
                                              static_cast<float>(radius * std::cos(angle))});
        label.visit(*renderer, engine::Transform::identity());
    }
    target.end(*renderer);
}

// ---- Rich text ----

constexpr std::size_t kWorkBufferBytes = 512;
constexpr std::size_t kMaxPieces = 40;
constexpr int kMaxLines = 20;

constexpr char kFirstIcon = kRichIconWing;
// In the order of the icon bytes, as the byte minus kFirstIcon is the index: byte 3 gives index 2,
// "gems".
constexpr std::array<const char*, 4> kIconNames{"wing", "gold", "gems", "bomb"};
constexpr float kIconHeightTrim = 12;  // transparent rows of the icon pictures

// Escape sequences, counted with the escape byte.
constexpr std::size_t kSizeStepBytes = 3;
constexpr std::size_t kResetBytes = 2;
constexpr std::size_t kColourDigits = 6;
// The escape byte, the code byte and six digits: 8 bytes.
constexpr std::size_t kColourBytes = 2 + kColourDigits;
constexpr int kFirstLetterStep = 10;

constexpr float kLineGapPerSize = 0.2f;
constexpr float kBlankLinePerSize = 1.2f;
// A piece sits a third of the way up the spare room of its line.
constexpr float kRoomBelowPiece = 0.3333f;

bool IsIcon(char c) { return c >= kFirstIcon && c < kFirstIcon + static_cast<char>(kIconNames.size()); }

bool EndsSegment(char c) { return c == kRichNewLine || c == kRichEscape || IsIcon(c); }

// The step count of a size change: a digit, or a letter from a/A (10) to z/Z (35); -1 for anything else.
int StepCount(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + kFirstLetterStep;
    if (c >= 'A' && c <= 'Z') return c - 'A' + kFirstLetterStep;
    return -1;
}

struct Piece {
    // Not null in a stored piece, since add() turns null nodes away; width() and height() rely on
    // it.
    engine::RefPtr<engine::Node> node;
    int line = 0;
    // The size as drawn, with the node's scale, which matters for icons.
    float width() const { return node->contentSize().width * node->scaleX(); }
    float height() const { return node->contentSize().height * node->scaleY(); }
};

struct Line {
    float width = 0;
    float height = 0;
    // Tells a blank line from one whose pieces have no height.
    bool used = false;
};

// Splits a rich text into pieces, following its size and colour changes.
class RichTextReader {
  public:
    RichTextReader(float size, float step, engine::Color3 colour)
        : m_baseSize(size), m_step(step), m_baseColour(colour), m_size(size), m_colour(colour) {}

    // Cuts the text at control bytes: "ab", icon byte 2 and "c" become a label, an icon and a
    // second label. takeControl returns a position past `at`, so the loop moves on. One reader
    // serves one text, because size, colour and line carry over and the pieces are moved out at
    // the end.
    std::vector<Piece> read(std::string_view text) {
        std::size_t start = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            if (!EndsSegment(text[at])) {
                ++at;
                continue;
            }
            addText(text.substr(start, at - start));
            at = takeControl(text, at);
            start = at;
        }
        addText(text.substr(start));
        return std::move(m_pieces);
    }

  private:
    void add(engine::RefPtr<engine::Node> node) {
        // Pieces over the limits are dropped while reading goes on. This also keeps stored line
        // numbers within 0 to 19, which Measure uses unchecked as array indexes.
        if (!node || m_pieces.size() >= kMaxPieces || m_line >= kMaxLines) return;
        m_pieces.push_back({std::move(node), m_line});
    }

    void addText(std::string_view text) {
        // Two control bytes in a row leave an empty run between them, which makes no piece.
        if (text.empty()) return;
        auto label = engine::LabelTTF::create(text, CVDNGrp::font, m_size);
        if (label) label->setColor(m_colour);
        add(std::move(label));
    }

    void addIcon(char icon) {
        const char* name = kIconNames[static_cast<std::size_t>(icon - kFirstIcon)];
        auto sprite = engine::Sprite::create(strFormat("img/cut_%s.png", name));
        // Scales the picture so that its rows without the transparent ones match the text size: a
        // picture 52 high at size 20 gets 20 / 40 = 0.5. The piece still measures the full
        // picture, here 26 high.
        if (sprite) sprite->setScale(m_size / (sprite->contentSize().height - kIconHeightTrim));
        add(std::move(sprite));
    }

    // Acts on the control byte at `at`; returns where the text goes on. Sequences cut short by the end of
    // the text take what is there.
    std::size_t takeControl(std::string_view text, std::size_t at) {
        const char control = text[at];
        if (control == kRichNewLine) {
            ++m_line;
            return at + 1;
        }
        if (control != kRichEscape) {
            if (IsIcon(control)) addIcon(control);
            return at + 1;
        }
        const std::string_view rest = text.substr(at + 1);
        // An escape byte at the very end is dropped.
        if (rest.empty()) return at + 1;
        switch (rest[0]) {
            case kRichGrow:
            case kRichShrink:
                if (rest.size() >= 2) {
                    const int steps = StepCount(rest[1]);
                    if (steps >= 0) {
                        // With a step of 2, "+3" adds 6 and "-a" takes away 20. A count that is
                        // neither digit nor letter leaves the size alone, yet its bytes are still
                        // skipped.
                        const float change = m_step * static_cast<float>(steps);
                        m_size += rest[0] == kRichGrow ? change : -change;
                    }
                }
                // Held to the text's length, because read() passes the result to substr, which
                // throws for a start beyond the end.
                return std::min(at + kSizeStepBytes, text.size());
            case kRichSizeReset:
                m_size = m_baseSize;
                // Cannot pass the end, as `rest` is known to hold the code byte.
                return at + kResetBytes;
            case kRichColour:
                // "FF8000" sets red 255, green 128 and blue 0. With fewer than six bytes left the
                // colour stays, and the return below skips the rest of the text.
                if (rest.size() >= 1 + kColourDigits) {
                    const std::string_view digits = rest.substr(1, kColourDigits);
                    m_colour = {static_cast<std::uint8_t>(strToHex2(digits.substr(0, 2))),
                                static_cast<std::uint8_t>(strToHex2(digits.substr(2, 2))),
                                static_cast<std::uint8_t>(strToHex2(digits.substr(4, 2)))};
                }
                return std::min(at + kColourBytes, text.size());
            case kRichColourReset:
                m_colour = m_baseColour;
                return at + kResetBytes;
            default:
                // An unknown code costs the escape byte alone; the byte after it is read as
                // ordinary text.
                return at + 1;
        }
    }

    const float m_baseSize;
    const float m_step;
    const engine::Color3 m_baseColour;
    // The size and colour for the next piece; a line break does not reset them.
    float m_size;
    engine::Color3 m_colour;
    // Counts on past kMaxLines, where add() refuses the pieces.
    int m_line = 0;
    std::vector<Piece> m_pieces;
};

// The measured lines of the pieces, up to the last line that holds one.
struct Layout {
    std::array<Line, kMaxLines> lines{};
    // One more than the last line with a piece, so trailing line breaks add no height.
    int lineCount = 0;
    float width = 0;
    float height = 0;
};

Layout Measure(const std::vector<Piece>& pieces, float size) {
    Layout layout;
    for (const Piece& piece : pieces) {
        Line& line = layout.lines[static_cast<std::size_t>(piece.line)];
        line.width += piece.width();
        line.height = std::max(line.height, piece.height());
        line.used = true;
        layout.lineCount = std::max(layout.lineCount, piece.line + 1);
    }
    bool first = true;
    for (int i = 0; i < layout.lineCount; ++i) {
        Line& line = layout.lines[static_cast<std::size_t>(i)];
        if (!line.used) {
            layout.height += size * kBlankLinePerSize;
            continue;
        }
        // Written back into the layout, so DrawLines uses the same height.
        if (line.height == 0) line.height = size;
        layout.height += line.height + (first ? 0 : size * kLineGapPerSize);
        layout.width = std::max(layout.width, line.width);
        first = false;
    }
    return layout;
}

// In a box 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned right.
float LineStart(engine::TextHAlignment alignment, float width, float lineWidth) {
    switch (alignment) {
        case engine::TextHAlignment::kCenter:
            return (width - lineWidth) * 0.5f;
        case engine::TextHAlignment::kRight:
            return width - lineWidth;
        default:
            return 0;
    }
}

void DrawLines(const std::vector<Piece>& pieces, const Layout& layout, float size,
               engine::TextHAlignment alignment, engine::RenderTexture& target) {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer || !target.begin(*renderer)) return;
    const engine::Size box = target.contentSize();
    // Works down from the top edge, with y growing upwards.
    float previousBottom = box.height;
    float blankAbove = 0;
    bool first = true;
    for (int i = 0; i < layout.lineCount; ++i) {
        const Line& line = layout.lines[static_cast<std::size_t>(i)];
        if (!line.used) {
            blankAbove += size * kBlankLinePerSize;
            continue;
        }
        const float gap = first ? 0 : size * kLineGapPerSize;
        const float bottom = previousBottom - line.height - gap - blankAbove;
        // Equals the line's height plus any blank space above it, so pieces after a blank line
        // also rise by a third of that space. Without blanks, a piece 20 high in a line of 26 sits
        // about 2 above the bottom.
        const float room = previousBottom - bottom - gap;
        float x = LineStart(alignment, box.width, line.width);
        for (const Piece& piece : pieces) {
            // Pieces are stored in reading order, so one pass per line sets them from left to
            // right.
            if (piece.line != i) continue;
            // Positions here are lower-left corners, so the anchor has to be there too.
            piece.node->setAnchorPoint({0, 0});
            piece.node->setPosition(x, bottom + (room - piece.height()) * kRoomBelowPiece);
            piece.node->visit(*renderer, engine::Transform::identity());
            x += piece.width();
        }
        previousBottom = bottom;
        blankAbove = 0;
        first = false;
    }
    target.end(*renderer);
}

}  // namespace

void createStroke(engine::Sprite& label, float width, engine::Color4 colour, bool /*flipY*/) {
    if (width <= 0) return;
    const float radius = width * kStrokeRadiusPerWidth;
    const engine::Size content = label.contentSize();
    // Room for the copies on both sides: a width of 30 gives a radius of 3 and a texture 6 larger
    // each way.
    const float margin = 2 * radius;
    // Whole pixels, rounded up so that the outermost copies are kept.
    auto target = engine::RenderTexture::create(static_cast<int>(std::ceil(content.width + margin)),
                                                static_cast<int>(std::ceil(content.height + margin)));
    if (!target) return;

    const LabelLook saved = LookOf(label);
    label.setColor({colour.r, colour.g, colour.b});
    label.setOpacity(colour.a);
    label.setVisible(true);
    label.setBlendFunc(kStrokeBlend);
    const engine::Vec2 anchor = label.anchorPoint();
    // Where the label's anchor must lie for its content to start at (radius, radius). A label of
    // 100 by 20 anchored at its middle, with radius 3, gets (53, 13).
    const engine::Vec2 base{radius + anchor.x * content.width, radius + anchor.y * content.height};
    DrawCopiesAround(label, *target, base, radius);
    Restore(label, saved);

    // The render texture's sprite shows the texture upright from its lower-left corner: placed there, the
    // copy drawn at (radius, radius) lies under the label.
    target->sprite()->setAnchorPoint({0, 0});
    target->sprite()->setPosition(-radius, -radius);
    target->texture()->setAntiAliasTexParameters();
    target->setClearColor(
        {colour.r / kChannelMax, colour.g / kChannelMax, colour.b / kChannelMax, colour.a / kChannelMax});
    label.setUserValue(static_cast<int>(width * kStrokeUserValuePerWidth));
    label.addChild(target, kBehindLabel);
}

engine::RefPtr<engine::RenderTexture> createVariedLabelTTF(std::string_view text, float size, float step,
                                                           engine::Color3 colour,
                                                           engine::TextHAlignment alignment) {
    // The text ends at its first zero byte, as a C text would.
    const std::string_view whole = text.substr(0, text.find('\0'));
    // One byte less than the buffer size, 511, and the cut falls between characters.
    const std::string_view work = whole.substr(0, utf8::WholeCharacters(whole, kWorkBufferBytes - 1));
    const std::vector<Piece> pieces = RichTextReader(size, step, colour).read(work);
    const Layout layout = Measure(pieces, size);
    // Rounded up so that a fraction of a pixel does not clip the last column or row.
    auto target = engine::RenderTexture::create(static_cast<int>(std::ceil(layout.width)),
                                                static_cast<int>(std::ceil(layout.height)));
    if (!target) return nullptr;
    DrawLines(pieces, layout, size, alignment, *target);
    target->texture()->setAntiAliasTexParameters();
    return target;
}

}  // namespace ui
