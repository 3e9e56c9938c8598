// The JSON side of the save files: parsing with the limits a save file keeps to, and the compact text
// the files hold.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace storage {

// The first complete JSON value of `text` (comments allowed, whatever follows it ignored); nothing when
// there is none or it nests deeper than a save file ever does.
std::optional<Json::Value> ParseJson(std::string_view text);
// The same, when the value is an object.
std::optional<Json::Value> ParseJsonObject(std::string_view text);

// Compact, members in ascending key order, ending with a newline.
std::string CompactJson(const Json::Value& value);

}  // namespace storage
