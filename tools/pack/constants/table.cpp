/*
 * Turns the JSON sources into the bytes of the constants table. BuildTable parses each source,
 * matches its keys to the rows of Fields() and has a Table check and store each value as
 * little-endian words or text bytes. Once every field has been seen exactly once, the CRC is
 * written and the bytes are handed over. Mistakes leave as a SourceError carrying the source's
 * path and a line, so no partly filled table is returned.
 */
#include "pack/constants/table.h"

#include <json/json.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "pack/common/diagnostic.h"
#include "pack/constants/fields.h"
#include "platform/bytes.h"
#include "storage/init_table.h"

namespace pack::constants {
namespace {

namespace w = storage::seq_word;

constexpr std::int64_t kPointsUnit = 10000;  // a points reward is stored as -points × this
// Rubies and points share the negative numbers. 9999 rubies are stored as -9999 and one point as
// -10000, so the two ranges never meet.
constexpr std::int64_t kMaxRubies = 9999;    // a ruby cost or reward below the points range
// The division rounds down to 214748, and 214748 × 10000 = 2147480000 still fits a signed 32-bit
// word when negated.
constexpr std::int64_t kMaxPoints = std::numeric_limits<std::int32_t>::max() / kPointsUnit;
constexpr std::int64_t kMaxAmount = std::numeric_limits<std::int32_t>::max();

// Points at the caller's JsonSource without owning it, so a Place is good only while the sources
// passed to BuildTable live.
struct Place {
    const JsonSource* source;
    int line;
};

int LineOf(const JsonSource& source, std::ptrdiff_t offset) {
    const auto end = source.text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(source.text));
    return 1 + static_cast<int>(std::count(source.text.begin(), end, '\n'));
}

[[noreturn]] void Fail(const Place& at, const std::string& message) {
    throw SourceError(at.source->path.generic_string(), at.line, message);
}

Place PlaceOf(const JsonSource& source, const Json::Value& value) {
    return {&source, LineOf(source, value.getOffsetStart())};
}

// Strict mode makes jsoncpp refuse comments and a key repeated within one object, so BuildTable's
// own duplicate check matters for keys repeated across files.
Json::Value Parse(const JsonSource& source) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(source.text.data(), source.text.data() + source.text.size(), &root, &errors)) {
        // jsoncpp's messages read "* Line N, Column M\n  what"
        int line = 0;
        int column = 0;
        // If the message has another shape, the numbers not read stay 0 and the error is still
        // reported.
        std::sscanf(errors.c_str(), "* Line %d, Column %d", &line, &column);
        const std::size_t start = errors.find('\n');
        std::string message = start == std::string::npos ? errors : errors.substr(start + 1);
        // Keeps just the first reported error, without its indent, so that the result reads as one
        // line.
        message = message.substr(0, message.find('\n'));
        message.erase(0, message.find_first_not_of(' '));
        throw SourceError(source.path.generic_string(), line, "not JSON: " + message);
    }
    // Strict mode also accepts an array as the root, and BuildTable needs member names to walk.
    if (!root.isObject()) Fail(PlaceOf(source, root), "the file must hold one object of named fields");
    return root;
}

// Both bounds are inclusive. The callers choose them so that the result, negated or multiplied by
// the points unit, still fits the 32-bit word they cast it to.
std::int64_t Integer(const Place& at, const Json::Value& v, std::string_view what, std::int64_t low,
                     std::int64_t high) {
    if (!v.isIntegral() || v.asInt64() < low || v.asInt64() > high)
        Fail(at, std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high));
    return v.asInt64();
}

// {"gold": N}, {"ruby": N} and, for a reward, {"points": N}.
std::int32_t CostOrReward(const JsonSource& source, const Json::Value& v, std::string_view field,
                          bool reward) {
    const Place at = PlaceOf(source, v);
    const std::string kinds =
        reward ? "{\"gold\": N}, {\"ruby\": N} or {\"points\": N}" : "{\"gold\": N} or {\"ruby\": N}";
    // Exactly one member is required, so front() below has a name to return and the unit is never
    // ambiguous.
    if (!v.isObject() || v.size() != 1) Fail(at, std::string(field) + " takes " + kinds);
    const std::string unit = v.getMemberNames().front();
    const Json::Value& n = v[unit];
    if (unit == "gold") return static_cast<std::int32_t>(Integer(at, n, "gold", 0, kMaxAmount));
    // Zero rubies are refused because -0 would be stored just like zero gold. {"ruby": 5} becomes
    // -5.
    if (unit == "ruby") return static_cast<std::int32_t>(-Integer(at, n, "a ruby count", 1, kMaxRubies));
    // {"points": 3} becomes -30000 in a reward. In a plain cost it falls through to the failure
    // below.
    if (unit == "points" && reward)
        return static_cast<std::int32_t>(-kPointsUnit * Integer(at, n, "points", 1, kMaxPoints));
    Fail(at, std::string(field) + " takes " + kinds);
}

class Table {
  public:
    // The zero fill matters: it supplies the NUL after each text and the value of words that no
    // field covers.
    Table() : bytes_(storage::kInitTableBytes, 0) {}

    // A field of one value takes it bare, so a list such as [500] fails the type check in Put. A
    // longer field needs exactly its count of values, which leaves none unset. The pointers refer
    // into the caller's JSON tree and are used only during this call.
    void Fill(const Field& field, const JsonSource& source, const Json::Value& value) {
        const Place at = PlaceOf(source, value);
        std::vector<const Json::Value*> values;
        if (field.count == 1) {
            values.push_back(&value);
        } else {
            if (!value.isArray() || static_cast<int>(value.size()) != field.count)
                Fail(at,
                     std::string(field.name) + " takes a list of " + std::to_string(field.count) + " values");
            for (const Json::Value& v : value) values.push_back(&v);
        }
        for (int i = 0; i < field.count; ++i) Put(field, i, source, *values[static_cast<std::size_t>(i)]);
    }

    // Call it once, after the last Fill: a later change would not be in the CRC, and the buffer is
    // moved out. The CRC runs over the bytes before the check word, so it does not cover itself.
    std::vector<std::uint8_t> Finish() {
        const uLong crc = ::crc32(0, bytes_.data(), static_cast<uInt>(w::kCheckWord * 4));
        Word(w::kCheckWord, static_cast<std::int32_t>(static_cast<std::uint32_t>(crc)));
        return std::move(bytes_);
    }

  private:
    void Put(const Field& field, int i, const JsonSource& source, const Json::Value& v) {
        const Place at = PlaceOf(source, v);
        const std::string name(field.name);
        switch (field.kind) {
            case FieldKind::Amount:
                return Word(field.firstWord + i,
                            static_cast<std::int32_t>(Integer(at, v, name, 0, kMaxAmount)));
            case FieldKind::Rubies:
                return Word(field.firstWord + i,
                            static_cast<std::int32_t>(-Integer(at, v, name, 1, kMaxRubies)));
            case FieldKind::Cost:
            case FieldKind::Reward:
                return Word(field.firstWord + i,
                            CostOrReward(source, v, name, field.kind == FieldKind::Reward));
            case FieldKind::Text: {
                if (!v.isString()) Fail(at, name + " takes a text");
                const std::string text = v.asString();
                const auto room = static_cast<std::size_t>(field.textBytes);
                // A size equal to the room is refused too, since the last byte is kept for the
                // NUL. With 16 bytes of room, 15 is the longest text.
                if (text.size() >= room || text.find('\0') != std::string::npos)
                    Fail(at,
                         name + ": \"" + text + "\" is longer than " + std::to_string(room - 1) + " bytes");
                // Texts of one field sit at a fixed stride: with 16 bytes of room, the text at
                // index 2 starts 32 bytes after the field's first word.
                std::copy(text.begin(), text.end(),
                          bytes_.begin() + 4 * field.firstWord + static_cast<std::ptrdiff_t>(room) * i);
                return;
            }
        }
    }

    // The index counts 4-byte words. The cast to unsigned keeps the two's complement bits, so -5
    // is stored as the bytes FB FF FF FF.
    void Word(int word, std::int32_t value) {
        platform::StoreLittle<std::uint32_t>(bytes_.data() + 4 * word, static_cast<std::uint32_t>(value));
    }

    std::vector<std::uint8_t> bytes_;
};

const Field* FindField(std::string_view name) {
    for (const Field& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

std::vector<std::uint8_t> BuildTable(const std::vector<JsonSource>& sources) {
    Table table;
    // The keys view the names in the static field list, not the JSON key strings, which are gone
    // once their source has been handled.
    std::map<std::string_view, Place> given;
    for (const JsonSource& source : sources) {
        const Json::Value root = Parse(source);
        for (const std::string& key : root.getMemberNames()) {
            const Json::Value& value = root[key];
            const Place at = PlaceOf(source, value);
            const Field* field = FindField(key);
            if (!field) Fail(at, "unknown field '" + key + "'");
            if (const auto before = given.find(field->name); before != given.end())
                Fail(at, "'" + key + "' is given twice (also at " +
                             before->second.source->path.generic_string() + ":" +
                             std::to_string(before->second.line) + ")");
            given.emplace(field->name, at);
            table.Fill(*field, source, value);
        }
    }
    for (const Field& f : Fields())
        if (!given.count(f.name)) {
            const std::string where =
                sources.empty() ? "constants" : sources.front().path.parent_path().generic_string();
            throw SourceError(where, 0, "the field '" + std::string(f.name) + "' is given in no file");
        }
    return table.Finish();
}

}  // namespace pack::constants
