// Calls of static methods of a Java class by name with a fixed signature, for the games service, ads and
// multiplayer: each returns the method's result, or 0 / false when the method is not found.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/java.h"

namespace services::JniBridge {

void jniCommonVoidCall(std::string_view method, std::string_view className);
void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text);
void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text,
                       std::int32_t n);
void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text,
                       std::int64_t n);
void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text,
                       std::int32_t a, std::int32_t b);
void jniCommonVoidCall(std::string_view method, std::string_view className, std::int32_t to,
                       const MessageWords& words);
void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text, bool flag);
void jniCommonVoidCall(std::string_view method, std::string_view className, std::int32_t n);
void jniCommonVoidCall(std::string_view method, std::string_view className, float f);
bool jniCommonBoolCall(std::string_view method, std::string_view className);
bool jniCommonBoolCall(std::string_view method, std::string_view className, std::int32_t n);
std::int32_t jniCommonIntCall(std::string_view method, std::string_view className, std::string_view text);
std::int32_t jniCommonIntCall(std::string_view method, std::string_view className, std::string_view text,
                              bool flag);
float jniCommonFloatCall(std::string_view method, std::string_view className);

}  // namespace services::JniBridge
