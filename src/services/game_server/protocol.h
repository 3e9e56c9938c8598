// The game server's wire vocabulary: the page, the interface ids, the field names and the result codes
// that the requests of the game and a server that answers them share. A message is one compact JSON
// object, enciphered and sent as base64 (storage::encrypt_base64).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace services::game_server {

inline constexpr std::string_view kPage = "Dovovara7261.aspx";
// The page name takes the place of this in the server address pattern.
inline constexpr std::string_view kPagePlaceholder = "%s";

enum class Interface { kLoad, kLoadConfirm, kSave, kMailCount, kMailList, kMailReceive };
inline constexpr std::array<std::string_view, 6> kInterfaceIds{"H7261VV_LOAD",     "H7261VV_LOAD_CONFIRM",
                                                               "H7261VV_SAVE",     "H7261VV_MAILCNT",
                                                               "H7261VV_MAILLIST", "H7261VV_MAILRECV"};
constexpr std::string_view IdOf(Interface i) { return kInterfaceIds[static_cast<std::size_t>(i)]; }

namespace field {
inline constexpr const char* kInterface = "ifid";
inline constexpr const char* kUser = "userid";
inline constexpr const char* kResult = "result";
inline constexpr const char* kSettings = "data1";  // CoreStruct text, double quotes made single
inline constexpr const char* kRecords = "data2";   // CoreRecord text, likewise
inline constexpr const char* kMailNumber = "mailno";
inline constexpr const char* kMailCount = "mailcnt";
inline constexpr const char* kMailList = "maillist";
inline constexpr const char* kItemCount = "itemcnt";  // a cost: zero or more gold, negative rubies
inline constexpr const char* kMailMessage = "mailmsg";
}  // namespace field

namespace result {
inline constexpr std::int32_t kDone = 1;
inline constexpr std::int32_t kNoData = 0;         // a load with no copy kept
inline constexpr std::int32_t kFailed = -1;        // the server could not do it
inline constexpr std::int32_t kSavedOver = -2;     // a save, which counts as done
inline constexpr std::int32_t kAlreadyTaken = -3;  // a gift collected before
}  // namespace result

// Neither side takes a message longer than this.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{1} << 20;

}  // namespace services::game_server
