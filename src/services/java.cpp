/*
 * Holds the one Java side that the library shares and forwards each call to it with its arguments
 * unchanged. A host hands its side over first, and calls made before that have no effect. The
 * result helpers then turn an optional variant into a plain value, so callers need no test of
 * their own.
 */
#include "services/java.h"

#include <utility>

namespace services {
namespace {

std::unique_ptr<JavaSide> g_side;

}  // namespace

// Assigning the new side destroys the old one, so a pointer from InstalledJavaSide must not be
// kept across this call.
void InstallJavaSide(std::unique_ptr<JavaSide> side) { g_side = std::move(side); }

JavaSide* InstalledJavaSide() { return g_side.get(); }

std::optional<JavaValue> CallStatic(std::string_view className, std::string_view method,
                                    std::string_view signature, std::span<const JavaValue> args) {
    if (!g_side) return std::nullopt;
    return g_side->callStatic(className, method, signature, args);
}

std::optional<JavaValue> CallActivity(std::string_view method, std::string_view signature,
                                      std::span<const JavaValue> args) {
    return CallActivityOf(ACTIVITY_NAME, method, signature, args);
}

std::optional<JavaValue> CallActivityOf(std::string_view className, std::string_view method,
                                        std::string_view signature, std::span<const JavaValue> args) {
    if (!g_side) return std::nullopt;
    return g_side->callActivity(className, method, signature, args);
}

// Nothing is converted: a bool or a 64-bit result gives 0 here.
std::int32_t IntResult(const std::optional<JavaValue>& result) {
    if (!result) return 0;
    if (const auto* n = std::get_if<std::int32_t>(&*result)) return *n;
    return 0;
}

bool BoolResult(const std::optional<JavaValue>& result) {
    if (!result) return false;
    if (const auto* b = std::get_if<bool>(&*result)) return *b;
    return false;
}

float FloatResult(const std::optional<JavaValue>& result) {
    if (!result) return 0.0f;
    if (const auto* f = std::get_if<float>(&*result)) return *f;
    return 0.0f;
}

// With "abcé" and 4 bytes, text[4] is the second byte of é, so the cut moves back to 3 and leaves
// "abc".
std::string CutText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    // Back up over continuation bytes so that the cut falls before a character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

}  // namespace services
