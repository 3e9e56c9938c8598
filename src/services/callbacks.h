// What the Java side reports back: one plain function per exported callback, which the JNI layer (or the
// desktop's stand-ins) calls after converting its arguments. They run on threads of their own: each takes
// the frame lock, changes and saves the records, and hands screen work to the frame thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace services {

// The activity's callbacks.
void nativeAgreed();
void nativePurchase(std::string_view productId);
void nativePurchaseError(std::int32_t code);
void nativeCountryCode(std::int32_t mobileCountryCode);
void nativeISO3166Code(std::string_view code);
void nativeDeviceId(std::string_view id);
void nativeReceiveUTC(std::int32_t networkTime);

// The utility activity's and the utility class's callbacks.
void nativeLeaveSignIn(std::string_view account, std::int32_t result);
void nativeAccountName(std::string_view name);
void nativeLeaveInterstitial();
void nativeLeaveAdMiddle();
void nativeUnlockedAchievement(std::string_view id);

// The store error kept while a purchase is retried once (0 none).
std::int32_t PurchaseRetryCode();

}  // namespace services
