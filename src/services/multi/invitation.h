// The invitation to a friend's room that waits for the player's answer: the Java side reports it, the
// screens ask the player about it, and the room start (accepting) or the decline hands its id back. The
// callbacks run on Java threads and take the frame lock; the screens read the state on the frame thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

inline constexpr std::size_t kMaxInvitationIdLength = 39;
inline constexpr std::size_t kMaxInviterNameLength = 111;

extern std::string invitationId;     // empty: none waits
extern std::string invitationAlias;  // the inviter's name, cut to its field on a character boundary
extern bool invitationAsk;           // the main menu asks about it when it opens

// The game was started from an invitation (the main menu asks about it), or one arrived while it runs.
void multiInvitationStarted(std::string_view inviter, std::string_view id);
void multiInvitationReceived(std::string_view inviter, std::string_view id);
// The invitation `id` was withdrawn.
void multiInvitationRemoved(std::string_view id);
// The Java side's invitation screen closed: the network wait ends.
void multiInvitationClosed();

}  // namespace services
