// The multiplayer tests' ground: a room started afresh with a known local participant, and peers that
// seal their messages as another device would.
#pragma once

#include <string>
#include <vector>

#include "fixture.h"
#include "services/multi/message.h"

namespace services::test {

struct Peer {
    std::string id;
    std::string name;
    std::int32_t seed = 0;
};

inline constexpr const char* kLocalId = "local-id";
inline constexpr int kLocalPlane = 2;

// Messages of each kind as a peer sends them.
MessageWords RandomFrom(const Peer& peer);
MessageWords BeginFrom(const Peer& peer, std::int32_t plane, std::int32_t boost,
                       std::int32_t version = multi::kProtocolVersion);
MessageWords ActiveFrom(const Peer& peer, std::int32_t version, std::int32_t score, std::uint32_t position,
                        std::int32_t icon);
MessageWords DoneFrom(const Peer& peer, std::int32_t version, std::int32_t score, std::int32_t finish);
MessageWords AliveFrom(std::int32_t icon);

class MultiTest : public ServicesTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The peer sits down with its Random message.
    void join(const Peer& peer);
    // The words of every JniSendData call so far, in order.
    std::vector<MessageWords> sent() const;
};

}  // namespace services::test
