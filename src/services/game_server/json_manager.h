// The game server's messages: the request texts of the six interfaces, and the dispatch of each reply to
// its handler, which checks the whole reply before it changes any record and applies it to the records
// (the settings and records loaded or reset, the gift count, the gift list, a gift credited).
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ref.h"

namespace services {

class JsonManager : public engine::Ref {
  public:
    static JsonManager* getInstance();

    // The request texts (compact JSON).
    std::string requestH7261Load(std::string_view ifid);
    std::string requestH7261Confirm(std::string_view ifid);
    std::string requestH7261Save(std::string_view ifid);
    std::string requestH7261MailCnt(std::string_view ifid);
    std::string requestH7261MailList(std::string_view ifid);
    std::string requestH7261MailRecv(std::string_view ifid, std::int64_t mailno);

    // Fills the fields every request has: the interface id and the account.
    void RequestBase(Json::Value& object, std::string_view ifid);
    // 1 when `text` is a JSON object, now in `object`; 0 otherwise.
    int ReceiveIndata(std::string_view text, Json::Value& object);
    // A reply for the request of interface `ifid` whose plain text was `requestText`.
    void ReceiveData(char marker, std::string_view ifid, std::string_view body, std::size_t length,
                     std::string_view requestText);

  private:
    JsonManager() = default;
};

// `text` cut to at most `characters` UTF-8 characters, never inside one.
std::string CutCharacters(std::string_view text, std::size_t characters);

}  // namespace services
