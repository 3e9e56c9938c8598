// Label pictures drawn once into render textures: the outline drawn behind a label, and the rich-text
// label whose text carries icons, size and colour changes and line breaks.
#pragma once

#include <string_view>

#include "engine/geometry.h"
#include "engine/label_ttf.h"
#include "engine/ref.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

namespace ui {

// Draws an outline of `width` in `colour` behind the label: twelve copies of the label in that colour
// around a circle of width / 10 go into a render texture that becomes the label's child at z-order -1.
// The label's user value becomes the whole part of width × 100 and the render texture's clear colour the
// outline colour (0 to 1 per channel), which the label editors read back to draw the outline again.
// A width of 0 or less changes nothing. `flipY` marks a label that is a render texture's sprite; this
// engine shows those the right way up, so they are outlined as they show, like any other label.
void createStroke(engine::Sprite& label, float width, engine::Color4 colour, bool flipY);

// Control bytes of a rich text.
inline constexpr char kRichNewLine = '\n';
inline constexpr char kRichEscape = '\a';
// Icons: bytes 1 to 4 show "img/cut_wing.png", "img/cut_gold.png", "img/cut_gems.png", "img/cut_bomb.png".
inline constexpr char kRichIconWing = '\x01';
inline constexpr char kRichIconGold = '\x02';
inline constexpr char kRichIconGems = '\x03';
inline constexpr char kRichIconBomb = '\x04';
// After the escape byte: "+c" and "-c" grow and shrink the size by `step` × c (c a digit 0-9 or a letter
// a-z for 10-35), "=" restores the size, "{" and six hexadecimal digits RRGGBB set the colour, "}" restores
// it.
inline constexpr char kRichGrow = '+';
inline constexpr char kRichShrink = '-';
inline constexpr char kRichSizeReset = '=';
inline constexpr char kRichColour = '{';
inline constexpr char kRichColourReset = '}';

// Renders a rich text, in the labels' TrueType font at `size` and in `colour` unless the text changes
// them, into one render texture whose lines are aligned left, centred or right (any other value aligns
// left); the caller adds it. Texts are cut at 511 bytes, and at most 40 pieces (runs of text and icons)
// on the first 20 lines are shown. Nothing for a text that draws nothing.
engine::RefPtr<engine::RenderTexture> createVariedLabelTTF(std::string_view text, float size, float step,
                                                           engine::Color3 colour,
                                                           engine::TextHAlignment alignment);

}  // namespace ui
