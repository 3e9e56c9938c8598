// The driver: runs the application in an off-screen session on the driver's clock and carries out a
// script of commands (script.h) through touches and keys only. Each frame waits first while a server
// request is under way, so the application sees its reply after the same number of frames on every
// machine.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "desktop/session.h"
#include "drive/script.h"
#include "drive/upcalls.h"
#include "platform/clock.h"

namespace drive {

class Driver final : public Controls {
  public:
    // `out` gets what `state` prints.
    Driver(desktop::Session& session, std::ostream& out);
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs the script to its end or to the first line that fails, which is told on `errors` with its line
    // number and the reason; false then.
    bool run(std::istream& script, std::ostream& errors);
    // Carries out one command; the reason when it fails.
    std::optional<std::string> execute(const Command& command);

    // The state line `state` prints, without its line break.
    std::string stateLine() const;
    int reports() const { return m_reports; }

    engine::Size windowSize() const override;
    bool fingerDown(int id, engine::Vec2 point) override;
    bool fingerMove(int id, engine::Vec2 point) override;
    bool fingerUp(int id) override;
    void backKey() override;

  private:
    // One frame; the reason when none can run.
    std::optional<std::string> step();
    // False when a request has had no answer for kRequestWaitLimit of real time.
    bool waitForRequests() const;
    bool inWindow(engine::Vec2 point) const;
    std::optional<std::string> down(int id, engine::Vec2 point);
    std::optional<std::string> move(int id, engine::Vec2 point);
    std::optional<std::string> up(int id);
    // Lifts the fingers down: ended, or cancelled where a lift would confirm closing the game.
    void liftMonkeyFinger(int id);
    std::optional<std::string> frames(long count);
    std::optional<std::string> tap(engine::Vec2 point);
    std::optional<std::string> until(const Until& until);
    std::optional<std::string> monkey(const Monkey& monkey);
    std::optional<std::string> shot(const Shot& shot);

    std::optional<std::string> operator()(const Frames& c) { return frames(c.count); }
    std::optional<std::string> operator()(const Until& c) { return until(c); }
    std::optional<std::string> operator()(const TapFrame& c);
    std::optional<std::string> operator()(const TapPoint& c) { return tap(c.point); }
    std::optional<std::string> operator()(const Down& c);
    std::optional<std::string> operator()(const Move& c);
    std::optional<std::string> operator()(const Up& c);
    std::optional<std::string> operator()(const Back&);
    std::optional<std::string> operator()(const Background&);
    std::optional<std::string> operator()(const Foreground&);
    std::optional<std::string> operator()(const Pilot& c);
    std::optional<std::string> operator()(const Monkey& c) { return monkey(c); }
    std::optional<std::string> operator()(const Shot& c) { return shot(c); }
    std::optional<std::string> operator()(const State&);

    desktop::Session& m_session;
    std::ostream& m_out;
    platform::FramePacer m_pacer;
    std::map<int, engine::Vec2> m_fingers;  // the fingers down, by id
    bool m_pilot = false;
    bool m_closed = false;
    int m_reports = 0;
};

}  // namespace drive
