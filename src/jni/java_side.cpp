#include "jni/java_side.h"

#include <string>
#include <vector>

#include "jni/strings.h"

namespace jni {
namespace {

using services::JavaValue;

JavaVM* g_vm = nullptr;

// Detaches a thread that this library attached, when the thread ends.
struct AttachedThread {
    bool attached = false;
    ~AttachedThread() {
        if (attached && g_vm) g_vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// Clears a pending exception; true when there was one.
bool Cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Local references made for one call, deleted when it ends.
class LocalRefs {
  public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_) env_->DeleteLocalRef(ref);
    }
    template <class T>
    T keep(T ref) {
        if (ref) refs_.push_back(ref);
        return ref;
    }

  private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// The return type of a method signature: the text after ')'.
std::string_view ReturnType(std::string_view signature) {
    const std::size_t close = signature.rfind(')');
    return close == std::string_view::npos ? std::string_view{} : signature.substr(close + 1);
}

bool ToJava(JNIEnv* env, LocalRefs& refs, const JavaValue& value, jvalue& out) {
    if (const auto* b = std::get_if<bool>(&value)) {
        out.z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out.i = *i;
    } else if (const auto* l = std::get_if<std::int64_t>(&value)) {
        out.j = *l;
    } else if (const auto* f = std::get_if<float>(&value)) {
        out.f = *f;
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        out.l = refs.keep(JavaStringOf(env, *s));
        if (!out.l) return false;
    } else if (const auto* words = std::get_if<services::MessageWords>(&value)) {
        jintArray array = refs.keep(env->NewIntArray(static_cast<jsize>(words->size())));
        if (!array) return false;
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(words->size()), words->data());
        out.l = array;
    } else {
        out.l = nullptr;
    }
    return true;
}

// The calls of one kind of method (static on a class, or on an object), by result type.
template <class Target>
struct CallsOf {
    void (JNIEnv::*callVoid)(Target, jmethodID, const jvalue*);
    jboolean (JNIEnv::*callBoolean)(Target, jmethodID, const jvalue*);
    jint (JNIEnv::*callInt)(Target, jmethodID, const jvalue*);
    jlong (JNIEnv::*callLong)(Target, jmethodID, const jvalue*);
    jfloat (JNIEnv::*callFloat)(Target, jmethodID, const jvalue*);
    jobject (JNIEnv::*callObject)(Target, jmethodID, const jvalue*);
};

constexpr CallsOf<jclass> kStaticCalls{&JNIEnv::CallStaticVoidMethodA,  &JNIEnv::CallStaticBooleanMethodA,
                                       &JNIEnv::CallStaticIntMethodA,   &JNIEnv::CallStaticLongMethodA,
                                       &JNIEnv::CallStaticFloatMethodA, &JNIEnv::CallStaticObjectMethodA};
constexpr CallsOf<jobject> kInstanceCalls{&JNIEnv::CallVoidMethodA,  &JNIEnv::CallBooleanMethodA,
                                          &JNIEnv::CallIntMethodA,   &JNIEnv::CallLongMethodA,
                                          &JNIEnv::CallFloatMethodA, &JNIEnv::CallObjectMethodA};

template <class Target>
std::optional<JavaValue> Invoke(JNIEnv* env, const CallsOf<Target>& calls, Target target, jmethodID id,
                                std::string_view signature, const std::vector<jvalue>& args) {
    const jvalue* a = args.data();
    const std::string_view type = ReturnType(signature);
    JavaValue result;
    if (type == "V") {
        (env->*calls.callVoid)(target, id, a);
    } else if (type == "Z") {
        result = (env->*calls.callBoolean)(target, id, a) == JNI_TRUE;
    } else if (type == "I") {
        result = static_cast<std::int32_t>((env->*calls.callInt)(target, id, a));
    } else if (type == "J") {
        result = static_cast<std::int64_t>((env->*calls.callLong)(target, id, a));
    } else if (type == "F") {
        result = static_cast<float>((env->*calls.callFloat)(target, id, a));
    } else {
        jobject object = (env->*calls.callObject)(target, id, a);
        if (!Cleared(env) && object) env->DeleteLocalRef(object);
    }
    // An exception thrown by the Java method is not ours to handle: the call counts as done.
    Cleared(env);
    return result;
}

jclass FindClass(JNIEnv* env, LocalRefs& refs, std::string_view className) {
    jclass found = refs.keep(env->FindClass(std::string(className).c_str()));
    if (Cleared(env)) return nullptr;
    return found;
}

bool Arguments(JNIEnv* env, LocalRefs& refs, std::span<const JavaValue> args, std::vector<jvalue>& out) {
    out.assign(args.size(), jvalue{});
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ToJava(env, refs, args[i], out[i])) {
            Cleared(env);
            return false;
        }
    }
    return true;
}

}  // namespace

void SetVirtualMachine(JavaVM* vm) { g_vm = vm; }
JavaVM* VirtualMachine() { return g_vm; }

JNIEnv* Environment() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    const jint status = g_vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    if (g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    t_attached.attached = true;
    return static_cast<JNIEnv*>(env);
}

std::optional<JavaValue> JniJavaSide::callStatic(std::string_view className, std::string_view method,
                                                 std::string_view signature,
                                                 std::span<const JavaValue> args) {
    JNIEnv* env = Environment();
    if (!env) return std::nullopt;
    LocalRefs refs(env);
    jclass cls = FindClass(env, refs, className);
    if (!cls) return std::nullopt;
    jmethodID id = env->GetStaticMethodID(cls, std::string(method).c_str(), std::string(signature).c_str());
    if (Cleared(env) || !id) return std::nullopt;
    std::vector<jvalue> values;
    if (!Arguments(env, refs, args, values)) return std::nullopt;
    return Invoke(env, kStaticCalls, cls, id, signature, values);
}

std::optional<JavaValue> JniJavaSide::callActivity(std::string_view className, std::string_view method,
                                                   std::string_view signature,
                                                   std::span<const JavaValue> args) {
    JNIEnv* env = Environment();
    if (!env) return std::nullopt;
    LocalRefs refs(env);
    jclass cls = FindClass(env, refs, className);
    if (!cls) return std::nullopt;
    jmethodID getter = env->GetStaticMethodID(cls, "getJavaActivity", "()Ljava/lang/Object;");
    if (Cleared(env) || !getter) return std::nullopt;
    jobject activity = refs.keep(env->CallStaticObjectMethod(cls, getter));
    if (Cleared(env) || !activity) return std::nullopt;
    jclass activityClass = refs.keep(env->GetObjectClass(activity));
    jmethodID id =
        env->GetMethodID(activityClass, std::string(method).c_str(), std::string(signature).c_str());
    if (Cleared(env) || !id) return std::nullopt;
    std::vector<jvalue> values;
    if (!Arguments(env, refs, args, values)) return std::nullopt;
    return Invoke(env, kInstanceCalls, activity, id, signature, values);
}

}  // namespace jni
