// The services' test ground: a Java side that records every call and answers from a table, recording
// screen hand-overs, and fresh records with a save folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/java.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace services::test {

struct JavaCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JavaValue> args;
};

// Answers a method named in `answers` (a missing name is a missing method unless `allMethods`).
class FakeJava final : public JavaSide {
  public:
    std::optional<JavaValue> callStatic(std::string_view className, std::string_view method,
                                        std::string_view signature, std::span<const JavaValue> args) override;
    std::optional<JavaValue> callActivity(std::string_view className, std::string_view method,
                                          std::string_view signature,
                                          std::span<const JavaValue> args) override;

    std::vector<std::string> methods() const;  // the methods called, in order

    std::vector<JavaCall> calls;
    std::map<std::string, std::function<JavaValue(std::span<const JavaValue>)>, std::less<>> answers;
    bool allMethods = true;
    std::int32_t uptime = 1000;

  private:
    std::optional<JavaValue> answer(std::string_view className, std::string_view method,
                                    std::string_view signature, std::span<const JavaValue> args);
};

// What the services asked of the screens, and how the screens stand.
struct Screens {
    bool screenUp = true;
    bool withoutTransition = true;
    bool mainMenuShown = true;
    bool gameplay = false;
    std::vector<std::string> calls;  // "NetworkOff", "CostSuccess 2 credited", "CostFailed 7", ...
};
Screens& TheScreens();

// Runs the completions posted for the frame thread on this thread until no game-server request is under
// way; false when one has not completed after ten seconds.
bool SettleRequests();

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    FakeJava* java = nullptr;
    std::filesystem::path folder;
    storage::SaveManager* saves = nullptr;
};

inline constexpr std::array<const char*, storage::kRubyPackCount> kProducts{"ruby_s", "ruby_m", "ruby_l",
                                                                            "ruby_xl", "ruby_xx"};
inline constexpr std::array<std::int32_t, storage::kRubyPackCount> kPackRubies{-10, -30, -70, -150, -400};

}  // namespace services::test
