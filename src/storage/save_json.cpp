/*
 * Parses save text into JsonCpp values and writes them back, with every parse failure, malformed
 * or too deep, reaching the caller as an empty optional.
 */
#include "storage/save_json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace storage {
namespace {
// Save files nest three deep (an object of arrays of objects); deeper text is damaged or hostile.
constexpr int kMaxDepth = 16;
}  // namespace

std::optional<Json::Value> ParseJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["failIfExtra"] = false;
    builder["stackLimit"] = kMaxDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // JsonCpp throws when nesting passes stackLimit instead of returning false, so both outcomes
    // are mapped to nothing here.
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
    } catch (const Json::Exception&) {
        return std::nullopt;
    }
    return root;
}

std::optional<Json::Value> ParseJsonObject(std::string_view text) {
    auto root = ParseJson(text);
    // An array such as [1] parses but is refused here.
    if (!root || !root->isObject()) return std::nullopt;
    return root;
}

std::string CompactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value) + "\n";
}

}  // namespace storage
