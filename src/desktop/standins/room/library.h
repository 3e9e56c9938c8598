// A room's reports handed to the library as the Java side's callbacks, from the stand-ins' worker thread
// as every other answer of the stand-ins; a game message goes to the callback its kind word names.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "desktop/standins/room/room.h"

namespace desktop::room {

class LibraryReports final : public RoomReports {
  public:
    using Post = std::function<void(std::function<void()>)>;
    // `answer` runs work on the worker thread, `toast` shows a line to the player.
    LibraryReports(Post answer, std::function<void(const std::string&)> toast);
    // From now on nothing is handed over: the worker and the screens are going away.
    void detach();

    void state(std::int32_t state, std::int32_t others) override;
    void initPlayer(const std::string& id, const std::string& name) override;
    void removePlayer(const std::string& id) override;
    void sendRandom(std::int32_t to, std::int32_t seed, std::int32_t value) override;
    void sendBegin(std::int32_t to, std::int32_t seed1, std::int32_t seed2) override;
    void received(const std::string& id, const std::string& name,
                  const services::MessageWords& words) override;
    void notice(const std::string& text) override;

  private:
    void answer(std::function<void()> work);

    std::mutex m_mutex;
    bool m_detached = false;
    Post m_answer;
    std::function<void(const std::string&)> m_toast;
};

}  // namespace desktop::room
