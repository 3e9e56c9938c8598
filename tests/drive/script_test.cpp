/*
 * Checks how a single script line is read, without a session or a driver. Describe turns the
 * result of ParseLine into text, whether it is nothing, an error or a command, so both tests are
 * tables of a line and the text it must give. The first table holds lines that are accepted, the
 * second lines that are refused, with the exact reason a script's writer gets to see.
 */
#include "drive/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drive {
namespace {

// A readable form of a parsed line, so that a table can say what each line must give.
std::string Describe(const ParsedLine& parsed) {
    // This and the error must be ruled out first, because std::get at the end throws when the
    // variant holds anything but a Command.
    if (std::holds_alternative<std::monostate>(parsed)) return "nothing";
    if (const auto* error = std::get_if<ParseError>(&parsed)) return "error: " + error->reason;
    // std::to_string writes six decimals, which is why the table expects 512.5 as 512.500000.
    const auto point = [](engine::Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    // One overload for each kind of command; std::visit does not compile while a kind has none, so
    // a new command has to be described here too.
    struct Describer {
        // A local struct cannot use the enclosing function's variables, so the point formatter is
        // handed in as a member.
        decltype(point)& at;
        std::string operator()(const Frames& c) { return "frames " + std::to_string(c.count); }
        std::string operator()(const Until& c) {
            return "until " + c.layerClass + " " + std::to_string(c.limit);
        }
        std::string operator()(const TapFrame& c) { return "tap frame " + c.frame; }
        std::string operator()(const TapPoint& c) { return "tap point " + at(c.point); }
        std::string operator()(const Down& c) { return "down " + std::to_string(c.id) + " " + at(c.point); }
        std::string operator()(const Move& c) { return "move " + std::to_string(c.id) + " " + at(c.point); }
        std::string operator()(const Up& c) { return "up " + std::to_string(c.id); }
        std::string operator()(const Back&) { return "back"; }
        std::string operator()(const Background&) { return "background"; }
        std::string operator()(const Foreground&) { return "foreground"; }
        std::string operator()(const Pilot& c) { return c.on ? "pilot on" : "pilot off"; }
        std::string operator()(const Monkey& c) {
            return "monkey " + std::to_string(c.seed) + " " + std::to_string(c.frames);
        }
        std::string operator()(const Shot& c) { return "shot " + c.file; }
        std::string operator()(const State&) { return "state"; }
    };
    return std::visit(Describer{point}, std::get<Command>(parsed));
}

TEST(DriveScript, ReadsEveryCommandAndIgnoresCommentsAndBlanks) {
    struct Case {
        const char* line;
        std::string expected;
    };
    // `until` without a number gets a limit of 3600 frames. One word after `tap` is a frame name,
    // two are a point. The carriage return after `foreground` stands for a script with Windows
    // line ends. `move 9 -5 0.25` is accepted because the window's bounds are checked when the
    // command runs, not here.
    const std::vector<Case> cases = {
        {"", "nothing"},
        {"   \t", "nothing"},
        {"# only a comment", "nothing"},
        {"frames 120", "frames 120"},
        {"  frames   0  # none at all", "frames 0"},
        {"until MenuMain", "until MenuMain 3600"},
        {"until PopupBox 90", "until PopupBox 90"},
        {"tap menu_main_start", "tap frame menu_main_start"},
        {"tap 320 512.5", "tap point 320.000000,512.500000"},
        {"down 1 10 20", "down 1 10.000000,20.000000"},
        {"move 9 -5 0.25", "move 9 -5.000000,0.250000"},
        {"up 0", "up 0"},
        {"back", "back"},
        {"background", "background"},
        {"foreground\r", "foreground"},
        {"pilot on", "pilot on"},
        {"pilot off", "pilot off"},
        {"monkey 4294967295 600", "monkey 4294967295 600"},
        {"shot out/menu.png", "shot out/menu.png"},
        {"state", "state"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseLine(c.line)), c.expected) << c.line;
}

TEST(DriveScript, NamesWhatIsWrongWithABadLine) {
    struct Case {
        const char* line;
        std::string error;
    };
    // Numbers are tried just past their limits: 100000001 frames, finger 10, and seed 4294967296,
    // one more than 32 bits hold. `until` starts at 1 where `frames` allows 0. `nan` is refused as
    // a coordinate although common number parsers read it. A wrong count of words gives the usage
    // text, a bad word the name of the argument at fault.
    const std::vector<Case> cases = {
        {"fram 3", "unknown command 'fram'"},
        {"frames", "frames: usage: frames N"},
        {"frames 1 2", "frames: usage: frames N"},
        {"frames ten", "frames: N must be a whole number from 0 to 100000000"},
        {"frames -1", "frames: N must be a whole number from 0 to 100000000"},
        {"frames 100000001", "frames: N must be a whole number from 0 to 100000000"},
        {"until", "until: usage: until NAME [N]"},
        {"until MenuMain 0", "until: N must be a whole number from 1 to 100000000"},
        {"tap", "tap: usage: tap FRAME | tap X Y"},
        {"tap 1 2 3", "tap: usage: tap FRAME | tap X Y"},
        {"tap 1 y", "tap: Y must be a number"},
        {"tap nan 4", "tap: X must be a number"},
        {"down 0 1", "down: usage: down ID X Y"},
        {"down 10 1 1", "down: ID must be a finger number from 0 to 9"},
        {"move -1 1 1", "move: ID must be a finger number from 0 to 9"},
        {"up", "up: usage: up ID"},
        {"back now", "back: usage: back"},
        {"pilot yes", "pilot: say on or off, not 'yes'"},
        {"monkey 1", "monkey: usage: monkey SEED N"},
        {"monkey 4294967296 10", "monkey: SEED must be a whole number from 0 to 4294967295"},
        {"shot", "shot: usage: shot FILE"},
        {"state please", "state: usage: state"},
    };
    // The prefix is the one Describe puts before a reason, so a line that was wrongly accepted
    // cannot match.
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseLine(c.line)), "error: " + c.error) << c.line;
}

}  // namespace
}  // namespace drive
