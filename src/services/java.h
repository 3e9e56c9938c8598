// The Java side as the library sees it: static methods of a class and instance methods of the activity
// object, each looked up by class, name and signature at every call. A host installs the side it has: the
// real virtual machine (jni/) or the desktop's stand-ins (desktop/). With none installed, or when a method
// is missing, a call does nothing and answers nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace services {

inline constexpr std::string_view ACTIVITY_NAME = "com/quorvel/h7261vv_gg/Harvond7261VV";
inline constexpr std::string_view CLASS_NAME = "com/quorvel/utils/NativeUtils";

// The words of one multiplayer message, passed to Java as an int array.
inline constexpr std::size_t kMessageWords = 9;
using MessageWords = std::array<std::int32_t, kMessageWords>;

// An argument or a result. Texts are UTF-8.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, MessageWords>;

class JavaSide {
  public:
    virtual ~JavaSide() = default;
    // The static method `method` of `className` with `signature`, or nothing when it is missing (then
    // it was not called). A void method answers an empty value.
    virtual std::optional<JavaValue> callStatic(std::string_view className, std::string_view method,
                                                std::string_view signature,
                                                std::span<const JavaValue> args) = 0;
    // The instance method of the object that the static method `getJavaActivity` "()Ljava/lang/Object;"
    // of `className` returns.
    virtual std::optional<JavaValue> callActivity(std::string_view className, std::string_view method,
                                                  std::string_view signature,
                                                  std::span<const JavaValue> args) = 0;
};

// Replaces the installed side (null: none). Not while calls are under way.
void InstallJavaSide(std::unique_ptr<JavaSide> side);
JavaSide* InstalledJavaSide();

// Calls through the installed side; nothing when there is none or the method is missing.
std::optional<JavaValue> CallStatic(std::string_view className, std::string_view method,
                                    std::string_view signature, std::span<const JavaValue> args = {});
// An instance method of the activity object (of ACTIVITY_NAME unless another class is named).
std::optional<JavaValue> CallActivity(std::string_view method, std::string_view signature,
                                      std::span<const JavaValue> args = {});
std::optional<JavaValue> CallActivityOf(std::string_view className, std::string_view method,
                                        std::string_view signature, std::span<const JavaValue> args = {});

// A result as a number, 0 (false) when it is missing or of another kind.
std::int32_t IntResult(const std::optional<JavaValue>& result);
bool BoolResult(const std::optional<JavaValue>& result);
float FloatResult(const std::optional<JavaValue>& result);

// A text from Java cut to at most `maxBytes` bytes without splitting a character; null texts are empty.
std::string CutText(std::string_view text, std::size_t maxBytes);

}  // namespace services
