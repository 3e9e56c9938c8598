/*
 * Keeps only the latest invitation, written under the frame lock, and either marks it for the main
 * menu or asks at once when a screen is up.
 */
#include "services/multi/invitation.h"

#include <mutex>

#include "engine/frame_lock.h"
#include "services/java.h"
#include "services/upcalls.h"

namespace services {

std::string invitationId;
std::string invitationAlias;
bool invitationAsk = false;

namespace {

std::string InvitationIdOf(std::string_view id) { return std::string(id.substr(0, kMaxInvitationIdLength)); }

void Store(std::string_view inviter, std::string_view id) {
    invitationId = InvitationIdOf(id);
    invitationAlias = CutText(inviter, kMaxInviterNameLength);
}

}  // namespace

void multiInvitationStarted(std::string_view inviter, std::string_view id) {
    std::lock_guard lock(engine::TheFrameLock());
    Store(inviter, id);
    invitationAsk = true;
}

void multiInvitationReceived(std::string_view inviter, std::string_view id) {
    std::lock_guard lock(engine::TheFrameLock());
    Store(inviter, id);
    if (ScreenUp()) AskAboutInvitation();
}

// The id is cut as Store cut it; otherwise one of 45 bytes would never equal the 39 kept. A notice
// about an invitation already replaced changes nothing.
void multiInvitationRemoved(std::string_view id) {
    std::lock_guard lock(engine::TheFrameLock());
    if (!invitationId.empty() && invitationId == InvitationIdOf(id)) invitationId.clear();
}

void multiInvitationClosed() {
    std::lock_guard lock(engine::TheFrameLock());
    NetworkOff();
}

}  // namespace services
