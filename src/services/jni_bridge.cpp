/*
 * Turns typed C++ calls into calls of static Java methods through CallStatic. Each overload ties
 * its parameter types to one signature text, so the overload the compiler picks decides which Java
 * method is looked up. Call packs the arguments, and the result helpers reduce what the
 * value-returning calls get back.
 */
#include "services/jni_bridge.h"

#include <array>
#include <string>

namespace services::JniBridge {
namespace {

// Takes the method before the class, as the overloads do, and swaps them for CallStatic; both are
// string views, so a mix-up would still compile. The array outlives the call, as the span needs,
// and is empty when there are no values.
template <class... Values>
std::optional<JavaValue> Call(std::string_view method, std::string_view className, std::string_view signature,
                              Values&&... values) {
    const std::array<JavaValue, sizeof...(Values)> args{JavaValue(std::forward<Values>(values))...};
    return CallStatic(className, method, signature, args);
}

}  // namespace

void jniCommonVoidCall(std::string_view method, std::string_view className) {
    Call(method, className, "()V");
}

// The text is copied because JavaValue holds a std::string and no string view.
void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text) {
    Call(method, className, "(Ljava/lang/String;)V", std::string(text));
}

void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text,
                       std::int32_t n) {
    Call(method, className, "(Ljava/lang/String;I)V", std::string(text), n);
}

// The J in the signature stands for a 64-bit number, so the argument must stay a std::int64_t.
void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text,
                       std::int64_t n) {
    Call(method, className, "(Ljava/lang/String;J)V", std::string(text), n);
}

void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text,
                       std::int32_t a, std::int32_t b) {
    Call(method, className, "(Ljava/lang/String;II)V", std::string(text), a, b);
}

void jniCommonVoidCall(std::string_view method, std::string_view className, std::int32_t to,
                       const MessageWords& words) {
    Call(method, className, "(I[I)V", to, words);
}

void jniCommonVoidCall(std::string_view method, std::string_view className, std::string_view text,
                       bool flag) {
    Call(method, className, "(Ljava/lang/String;Z)V", std::string(text), flag);
}

// A bool given as the third argument lands here too, by promotion, and reaches Java as an int.
void jniCommonVoidCall(std::string_view method, std::string_view className, std::int32_t n) {
    Call(method, className, "(I)V", n);
}

void jniCommonVoidCall(std::string_view method, std::string_view className, float f) {
    Call(method, className, "(F)V", f);
}

// False may mean that Java answered false or that no method was found.
bool jniCommonBoolCall(std::string_view method, std::string_view className) {
    return BoolResult(Call(method, className, "()Z"));
}

bool jniCommonBoolCall(std::string_view method, std::string_view className, std::int32_t n) {
    return BoolResult(Call(method, className, "(I)Z", n));
}

std::int32_t jniCommonIntCall(std::string_view method, std::string_view className, std::string_view text) {
    return IntResult(Call(method, className, "(Ljava/lang/String;)I", std::string(text)));
}

std::int32_t jniCommonIntCall(std::string_view method, std::string_view className, std::string_view text,
                              bool flag) {
    return IntResult(Call(method, className, "(Ljava/lang/String;Z)I", std::string(text), flag));
}

float jniCommonFloatCall(std::string_view method, std::string_view className) {
    return FloatResult(Call(method, className, "()F"));
}

}  // namespace services::JniBridge
