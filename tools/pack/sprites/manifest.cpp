/*
 * Turns the text of one sprite manifest into palette and frame declarations. Split cuts each line
 * into words, and a Words cursor carrying the line's place hands them from left to right to the
 * statement methods of Reader. A drawing or scale line changes state that later frame and series
 * lines copy, so the order of lines matters. A series is unrolled into one FrameDecl per member,
 * and palettes it left open are filled in after the last line. A mistake throws SourceError, so no
 * partial Manifest is returned.
 */
#include "pack/sprites/manifest.h"

#include <array>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "pack/common/diagnostic.h"

namespace pack::sprites {
namespace {

constexpr int kPaletteNumbers = 256;
constexpr int kPensNarrow = 15;  // pen 0 is transparent
constexpr int kPensWide = 255;
constexpr int kPalettesPerBlock = 16;
constexpr int kHardwarePriorities = 4;
constexpr int kNarrowDepth = 4;
constexpr int kWideDepth = 8;
constexpr double kDefaultTurn = 0.3;
constexpr double kDefaultScaleTo = 0.25;
constexpr double kFullTurn = 360;

struct RuleName {
    std::string_view name;
    Rule rule;
};
// Rule::kNone has no word here, so series() can use it as the sign that a rule's name was not
// found.
constexpr std::array kRules{RuleName{"turn", Rule::kTurn},     RuleName{"spin", Rule::kSpin},
                            RuleName{"phases", Rule::kPhases}, RuleName{"shine", Rule::kShine},
                            RuleName{"tint", Rule::kTint},     RuleName{"scale", Rule::kScale}};

// The words of one statement, read one at a time.
class Words {
  public:
    Words(std::vector<std::string> words, Where where) : words_(std::move(words)), where_(std::move(where)) {}

    bool done() const { return next_ >= words_.size(); }
    // Needs a word to be left: unlike take(), it does not check, so callers test done() first.
    const std::string& peek() const { return words_[next_]; }
    // Every read goes through here, so a line that ends too soon is reported with the name of what
    // was due next.
    std::string take(std::string_view what) {
        if (done()) fail("missing " + std::string(what));
        return words_[next_++];
    }
    void expect(std::string_view word) {
        // The quoted word serves as the name of the missing item, so a line that stops early says
        // missing 'from'.
        std::string quoted(1, '\'');
        quoted.append(word).push_back('\'');
        const std::string got = take(quoted);
        if (got != word) fail("expected '" + std::string(word) + "', found '" + got + "'");
    }
    double number(std::string_view what) {
        const std::string text = take(what);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Parsing must use up the whole word: "1.5x" stops at the x and is refused.
        if (error != std::errc{} || end != text.data() + text.size())
            fail(std::string(what) + " must be a number: '" + text + "'");
        return value;
    }
    // Both bounds are included. "3.0" is refused because parsing stops at the point, and a number
    // too large for int fails here as well, before the range is tested.
    int integer(std::string_view what, int low, int high) {
        const std::string text = take(what);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size())
            fail(std::string(what) + " must be a whole number: '" + text + "'");
        if (value < low || value > high)
            fail(std::string(what) + " " + text + " is outside " + std::to_string(low) + "-" +
                 std::to_string(high));
        return value;
    }
    // Looks without taking, so a list of unknown length, such as the hues of a series, ends at the
    // next option's name and leaves that word in place.
    bool nextIsNumber() const {
        if (done()) return false;
        double value = 0;
        const std::string& text = peek();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc{} && end == text.data() + text.size();
    }
    // Being noreturn, it lets ParseColour and its digit helper end in a call to it without
    // returning a value.
    [[noreturn]] void fail(const std::string& message) const {
        throw SourceError(where_.file, where_.line, message);
    }
    const Where& where() const { return where_; }

  private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
    Where where_;
};

std::vector<std::string> Split(std::string_view line) {
    // A comment starts with '#' at the start of the line or followed by a blank; "#RRGGBB" is a colour.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        // True if nothing but blanks comes before the '#', so an indented comment line counts too.
        // There the text after '#' does not matter, whereas later in a line "fill #F80 # warm"
        // keeps the colour and is cut at the second '#'.
        const bool first = line.find_first_not_of(" \t") == i;
        if (first || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t') {
            line = line.substr(0, i);
            break;
        }
    }
    std::vector<std::string> words;
    // Any run of whitespace parts two words, so no name in a manifest can contain a blank. A
    // carriage return at the line's end is dropped the same way.
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

Rgb ParseColour(Words& w) {
    const std::string text = w.take("a colour");
    const auto hexDigit = [&](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        w.fail("a colour is #RGB or #RRGGBB: '" + text + "'");
    };
    if (text.size() == 4 && text[0] == '#') {
        // A single digit stands for itself doubled, and 17 times a digit does that: A is 10, and
        // 170 is AA; F gives 255.
        return {hexDigit(text[1]) * 17, hexDigit(text[2]) * 17, hexDigit(text[3]) * 17};
    }
    if (text.size() == 7 && text[0] == '#') {
        // The first digit of each pair weighs 16, so "#0A20FF" gives 10, 32 and 255.
        return {hexDigit(text[1]) * 16 + hexDigit(text[2]), hexDigit(text[3]) * 16 + hexDigit(text[4]),
                hexDigit(text[5]) * 16 + hexDigit(text[6])};
    }
    w.fail("a colour is #RGB or #RRGGBB: '" + text + "'");
}

// Reads one manifest and is good for one call of read(), which moves the collected manifest out.
// The drawing and scale last named stay in force from line to line, and names_ holds the frame
// names made so far.
class Reader {
  public:
    explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

    Manifest read() {
        std::ifstream in(file_);
        if (!in) throw SourceError(file_.string(), 0, "cannot read the manifest");
        std::string line;
        // Blank and comment lines are counted although they are skipped, so the number in a
        // message is the line's true place in the file.
        for (int number = 1; std::getline(in, line); ++number) {
            std::vector<std::string> words = Split(line);
            if (words.empty()) continue;
            Words w(std::move(words), Where{file_.string(), number});
            statement(w);
        }
        // Has to wait for the last line, since the frame that lends a series its palette may stand
        // below that series.
        resolveSeriesPalettes();
        return std::move(manifest_);
    }

  private:
    void statement(Words& w) {
        const std::string head = w.take("a statement");
        if (head == "drawing") {
            // The name is taken relative to the manifest's own directory, not the directory the
            // tool runs in.
            drawing_ = file_.parent_path() / w.take("the drawing's file name");
            if (!std::filesystem::exists(drawing_)) w.fail("no drawing " + drawing_.filename().string());
        } else if (head == "scale") {
            scale_ = w.number("the scale");
            if (scale_ <= 0) w.fail("the scale must be above 0");
        } else if (head == "palette") {
            palette(w);
        } else if (head == "frame") {
            FrameDecl f = base(w);
            // A plain frame is named after its element. A series takes a name of its own, so one
            // element can serve both.
            f.name = f.element = w.take("the frame's element id");
            options(w, f);
            add(w, std::move(f));
        } else if (head == "series") {
            series(w);
        } else {
            w.fail("unknown statement '" + head + "'");
        }
        // Catches extra words after a drawing or scale; the other statements read on until no word
        // is left.
        if (!w.done()) w.fail("unexpected '" + w.peek() + "'");
    }

    void palette(Words& w) {
        PaletteDecl p;
        p.where = w.where();
        p.name = w.take("the palette's name");
        p.number = w.integer("the palette number", 0, kPaletteNumbers - 1);
        // Kept apart from p until the options end: they come in any order, and how many colours
        // fit depends on a depth that may follow.
        std::optional<int> colours;
        while (!w.done()) {
            const std::string option = w.take("an option");
            if (option == "depth") {
                const int depth = w.integer("the depth", kNarrowDepth, kWideDepth);
                // The range check above lets 5, 6 and 7 through, so the two valid depths are
                // tested by themselves.
                if (depth != kNarrowDepth && depth != kWideDepth) w.fail("the depth is 4 or 8");
                p.wide = depth == kWideDepth;
            } else if (option == "fill") {
                p.fill = ParseColour(w);
            } else if (option == "colours") {
                colours = w.integer("the colour count", 1, kPensWide);
            } else {
                w.fail("unknown palette option '" + option + "'");
            }
        }
        const int pens = p.wide ? kPensWide : kPensNarrow;
        if (colours && *colours > pens)
            w.fail("palette " + p.name + " has room for " + std::to_string(pens) + " colours, not " +
                   std::to_string(*colours));
        // With no count given, the palette may use every pen but pen 0: 15, or 255 for an 8-bit
        // one.
        p.colours = colours.value_or(pens);
        // 32 is accepted and 40 is not. The highest start that passes is 240, whose block ends at
        // 255, so a block cannot run past the last palette.
        if (p.wide && p.number % kPalettesPerBlock != 0)
            w.fail("an 8-bit palette block starts at a multiple of 16, not " + std::to_string(p.number));
        // This covers one manifest; Pack checks the names again across all of them.
        for (const PaletteDecl& other : manifest_.palettes) {
            if (other.name == p.name) w.fail("palette " + p.name + " is declared twice");
        }
        manifest_.palettes.push_back(std::move(p));
    }

    FrameDecl base(const Words& w) const {
        // An empty path means that no drawing line has been read yet. The frame copies the drawing
        // and scale in force at its own line, so later changes leave it alone.
        if (drawing_.empty()) w.fail("no drawing named before this line");
        FrameDecl f;
        f.drawing = drawing_;
        f.scale = scale_;
        f.where = w.where();
        return f;
    }

    // The options a frame line and a series line share.
    bool frameOption(Words& w, const std::string& option, FrameDecl& f) {
        // Returns false for an option it does not know, having taken nothing more from the line,
        // so series() can then try the options of its rule.
        if (option == "palette") {
            f.palette = w.take("the palette's name");
        } else if (option == "origin") {
            const double x = w.number("the origin's x");
            f.origin = Point{x, w.number("the origin's y")};
        } else if (option == "shadow") {
            f.shadow = true;
        } else if (option == "effects") {
            f.effects = true;
        } else if (option == "priority") {
            f.priority = w.integer("the priority", 0, kHardwarePriorities - 1);
        } else if (option == "depth") {
            f.depth = w.integer("the depth", kNarrowDepth, kWideDepth);
            if (*f.depth != kNarrowDepth && *f.depth != kWideDepth) w.fail("the depth is 4 or 8");
        } else {
            return false;
        }
        return true;
    }

    void options(Words& w, FrameDecl& f) {
        while (!w.done()) {
            const std::string option = w.take("an option");
            if (!frameOption(w, option, f)) w.fail("unknown frame option '" + option + "'");
        }
        // A frame must name its palette, while a series may leave it out. resolveSeriesPalettes()
        // relies on this: a plain frame it finds has a palette to lend.
        if (f.palette.empty()) w.fail("frame " + f.name + " names no palette");
    }

    // The line opens with a fixed order, "NAME from ELEMENT rule RULE count N", and options follow
    // in any order. They fill one model declaration that is copied for each member at the end.
    void series(Words& w) {
        FrameDecl f = base(w);
        const std::string name = w.take("the series' name");
        w.expect("from");
        f.element = w.take("the drawing's element id");
        w.expect("rule");
        const std::string rule = w.take("the rule");
        for (const RuleName& r : kRules) {
            if (r.name == rule) f.rule = r.rule;
        }
        if (f.rule == Rule::kNone) w.fail("unknown rule '" + rule + "'");
        w.expect("count");
        f.count = w.integer("the count", 1, kPaletteNumbers);
        // Defaults go in before the options so that an option can replace them. A scale series
        // runs from size 1 to 0.25 unless told otherwise.
        f.amount = kDefaultTurn;
        if (f.rule == Rule::kScale) f.to = kDefaultScaleTo;
        while (!w.done()) {
            const std::string option = w.take("an option");
            if (frameOption(w, option, f)) continue;
            // The rule is part of the test, so an amount given to any rule but turn ends up as an
            // unknown option.
            if (option == "amount" && f.rule == Rule::kTurn) {
                f.amount = w.number("the amount");
                // 0 is allowed and 1 is not.
                if (f.amount < 0 || f.amount >= 1) w.fail("the amount must lie from 0 up to 1");
            } else if (option == "hues" && f.rule == Rule::kTint) {
                while (w.nextIsNumber()) f.hues.push_back(w.number("a hue"));
                // One hue is needed for each frame. As the count is at least 1, "hues" with no
                // number after it fails here too.
                if (f.hues.size() != static_cast<std::size_t>(f.count))
                    w.fail("the series has " + std::to_string(f.count) + " frames but " +
                           std::to_string(f.hues.size()) + " hues");
            } else if (option == "from" && f.rule == Rule::kScale) {
                f.from = w.number("the first size");
                w.expect("to");
                f.to = w.number("the last size");
                if (f.from <= 0 || f.to <= 0) w.fail("sizes must be above 0");
            } else {
                w.fail("unknown option '" + option + "' of rule " + rule);
            }
        }
        // An empty list here means the option was not given. The circle is then shared out evenly:
        // a count of 4 gives 0, 90, 180 and 270 degrees, and 360 is left out because it would
        // repeat the first hue.
        if (f.rule == Rule::kTint && f.hues.empty()) {
            for (int i = 0; i < f.count; ++i) f.hues.push_back(kFullTurn * i / f.count);
        }
        for (int i = 0; i < f.count; ++i) {
            FrameDecl frame = f;
            // Members are numbered from 0, so "coin" with a count of 3 makes coin.0, coin.1 and
            // coin.2. Each one carries the whole list of hues and its own index.
            frame.name = name + "." + std::to_string(i);
            frame.index = i;
            add(w, std::move(frame));
        }
    }

    void add(const Words& w, FrameDecl f) {
        // Series members and plain frames share one set of names, so a clash between the two kinds
        // is caught as well.
        if (!names_.insert(f.name).second) w.fail("frame " + f.name + " is made twice");
        manifest_.frames.push_back(std::move(f));
    }

    // A series without a palette takes the palette of the frame made from its base element.
    void resolveSeriesPalettes() {
        for (FrameDecl& f : manifest_.frames) {
            // A frame still without a palette here belongs to a series, since options() refuses a
            // plain frame that names none.
            if (!f.palette.empty()) continue;
            for (const FrameDecl& other : manifest_.frames) {
                // The drawing is compared too, because two drawings may use the same element id.
                // The first plain frame that fits wins.
                if (other.rule == Rule::kNone && other.element == f.element && other.drawing == f.drawing) {
                    f.palette = other.palette;
                    break;
                }
            }
            if (f.palette.empty())
                throw SourceError(f.where.file, f.where.line,
                                  "series " + f.name + " names no palette and " + f.element +
                                      " is no frame of this manifest");
        }
    }

    std::filesystem::path file_;
    std::filesystem::path drawing_;
    double scale_ = 1;
    Manifest manifest_;
    std::set<std::string> names_;
};

}  // namespace

Manifest ReadManifest(const std::filesystem::path& file) { return Reader(file).read(); }

}  // namespace pack::sprites
