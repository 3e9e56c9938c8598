/*
 * Turns a room's reports into calls of the library's multiplayer functions, each wrapped as work
 * and passed to the m_answer function. Notices go straight to the toast function instead. Both
 * ways out check m_detached under one mutex, so detach cuts them off together.
 */
#include "desktop/standins/room/library.h"

#include "services/multi/message.h"
#include "services/multi/room.h"

namespace desktop::room {
namespace {

using services::multi::MessageKind;

// The span only views `words`, which here belong to the queued work and last as long as the call.
// The active, done and alive callbacks take the sender's id without the name.
void Deliver(const std::string& id, const std::string& name, const services::MessageWords& words) {
    const std::span<const std::int32_t> message(words);
    switch (static_cast<MessageKind>(words[services::multi::word::kKind])) {
        case MessageKind::kRandom:
            services::multiRecvRandom(id, name, message);
            break;
        case MessageKind::kBegin:
            services::multiRecvBegin(id, name, message);
            break;
        case MessageKind::kActiveShort:
        case MessageKind::kActive:
            services::multiRecvActive(id, message);
            break;
        case MessageKind::kDoneShort:
        case MessageKind::kDone:
            services::multiRecvDone(id, message);
            break;
        case MessageKind::kAlive:
            services::multiRecvAlive(id, message);
            break;
        default:
            break;  // a kind this build does not know
    }
}

}  // namespace

LibraryReports::LibraryReports(Post answer, std::function<void(const std::string&)> toast)
    : m_answer(std::move(answer)), m_toast(std::move(toast)) {}

void LibraryReports::state(std::int32_t state, std::int32_t others) {
    answer([state, others] { services::nativeMultiState(state, others); });
}

void LibraryReports::initPlayer(const std::string& id, const std::string& name) {
    answer([id, name] { services::multiInitPlayer(id, name); });
}

void LibraryReports::removePlayer(const std::string& id) {
    answer([id] { services::multiRemovePlayer(id); });
}

void LibraryReports::sendRandom(std::int32_t to, std::int32_t seed, std::int32_t value) {
    answer([to, seed, value] { services::multiSendRandom(to, seed, value); });
}

void LibraryReports::sendBegin(std::int32_t to, std::int32_t seed1, std::int32_t seed2) {
    answer([to, seed1, seed2] { services::multiSendBegin(to, seed1, seed2); });
}

// The arguments are references that may be gone when the work runs, so the lambda captures copies.
void LibraryReports::received(const std::string& id, const std::string& name,
                              const services::MessageWords& words) {
    answer([id, name, words] { Deliver(id, name, words); });
}

void LibraryReports::notice(const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (!m_detached) m_toast(text);
}

// Taking the mutex waits for a hand-over in progress, so once this returns neither function is
// called again. Work posted earlier is not taken back.
void LibraryReports::detach() {
    std::lock_guard lock(m_mutex);
    m_detached = true;
}

// The post happens while the mutex is held, so m_answer must not call back into this object on the
// same thread.
void LibraryReports::answer(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    if (!m_detached) m_answer(std::move(work));
}

}  // namespace desktop::room
