// The Java side through the real virtual machine: every call finds its class and method by name and
// signature, converts the arguments, calls, converts the result and releases every local reference. A
// missing class or method leaves no exception pending and makes the call a no-op. Threads the virtual
// machine did not start are attached on their first call and detached when they end.
#pragma once

#include <jni.h>

#include "services/java.h"

namespace jni {

// The virtual machine the library was loaded into (null before JNI_OnLoad).
void SetVirtualMachine(JavaVM* vm);
JavaVM* VirtualMachine();
// This thread's environment, attaching the thread when it needs it; null without a virtual machine.
JNIEnv* Environment();

class JniJavaSide final : public services::JavaSide {
  public:
    std::optional<services::JavaValue> callStatic(std::string_view className, std::string_view method,
                                                  std::string_view signature,
                                                  std::span<const services::JavaValue> args) override;
    std::optional<services::JavaValue> callActivity(std::string_view className, std::string_view method,
                                                    std::string_view signature,
                                                    std::span<const services::JavaValue> args) override;
};

}  // namespace jni
