// The driver's command language: one command a line, `#` starting a comment. Points are window points,
// origin at the bottom left.
//
//   frames N              runs N frames
//   until NAME [N]        runs until the top layer is of class NAME and takes touches; fails after N
//                         frames (3600)
//   tap FRAME | tap X Y   a finger down for one frame on the middle of the visible sprite of that frame,
//                         or on the point
//   down ID X Y, move ID X Y, up ID
//                         one finger's events (ID 0 to 9)
//   back, background, foreground
//                         the back key and the two life-cycle events
//   pilot on|off          the simple player
//   monkey SEED N         N frames of random touches and back keys, never confirming closing the game
//   shot FILE             writes the window as PNG
//   state                 prints one line of JSON
//
// Parsing only checks the form of a line (the command's name, the count and kind of its arguments); what
// a command finds when it runs is the driver's business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/geometry.h"

namespace drive {

inline constexpr long kDefaultUntilFrames = 3600;
inline constexpr long kMaxFrameCount = 100'000'000;
inline constexpr int kMaxFingerId = 9;

struct Frames {
    long count = 0;
};
struct Until {
    std::string layerClass;
    long limit = kDefaultUntilFrames;
};
struct TapFrame {
    std::string frame;
};
struct TapPoint {
    engine::Vec2 point;
};
struct Down {
    int id = 0;
    engine::Vec2 point;
};
struct Move {
    int id = 0;
    engine::Vec2 point;
};
struct Up {
    int id = 0;
};
struct Back {};
struct Background {};
struct Foreground {};
struct Pilot {
    bool on = false;
};
struct Monkey {
    std::uint32_t seed = 0;
    long frames = 0;
};
struct Shot {
    std::string file;
};
struct State {};

using Command = std::variant<Frames, Until, TapFrame, TapPoint, Down, Move, Up, Back, Background, Foreground,
                             Pilot, Monkey, Shot, State>;

struct ParseError {
    std::string reason;
};

// A blank or comment line gives std::monostate.
using ParsedLine = std::variant<std::monostate, Command, ParseError>;
ParsedLine ParseLine(std::string_view line);

}  // namespace drive
