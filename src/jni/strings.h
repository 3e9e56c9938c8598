// Texts across the Java boundary: Java strings are UTF-16, ours UTF-8. A null string is empty, a text
// longer than its room is cut before the character that does not fit, and an unpaired surrogate becomes
// U+FFFD, so no conversion reads or writes past its buffer.
#pragma once

#include <jni.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace jni {

// The longest text the library takes from Java.
inline constexpr std::size_t kMaxTextBytes = 4096;

std::string Utf8Of(JNIEnv* env, jstring text, std::size_t maxBytes = kMaxTextBytes);
// A new local reference, or null when the virtual machine cannot make it (an exception is then pending).
jstring JavaStringOf(JNIEnv* env, std::string_view utf8);

// The conversions themselves, for tests.
std::u16string Utf16OfUtf8(std::string_view utf8);
std::string Utf8OfUtf16(std::u16string_view utf16, std::size_t maxBytes);

}  // namespace jni
