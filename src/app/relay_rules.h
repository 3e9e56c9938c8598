// The continue screen's rules, apart from its nodes: the price of the next continue, the countdown that
// closes the offer, and what a continue writes into the records.
#pragma once

#include <cstdint>

namespace app::relay {

// The price of the next continue after `used` continues in this game (a cost: negative is rubies).
std::int32_t ContinuePrice(std::int32_t used);

// Ten digits, 9 down to 0, of 1.5 s each; a frame advances it by at most 0.1 s, so a long frame does not
// skip digits.
class Countdown {
  public:
    static constexpr int kSteps = 10;
    static constexpr float kStepSeconds = 1.5f;
    static constexpr float kLongestFrame = 0.1f;

    enum class Tick { kNone, kNextDigit, kRunOut };

    void restart() {
        m_counter = kSteps;
        m_stepLeft = kStepSeconds;
    }
    Tick advance(float dt);
    // The digit on show, 9 to 0.
    int digit() const { return m_counter - 1; }
    int counter() const { return m_counter; }
    float stepLeft() const { return m_stepLeft; }

  private:
    int m_counter = kSteps;
    float m_stepLeft = kStepSeconds;
};

// The records of a continue with plane `selected`: continues counted, the one-plane and first-achievement
// flags, the plane in use, the bombs bought and the current plane. The caller saves them.
void RecordContinue(int selected);

}  // namespace app::relay
