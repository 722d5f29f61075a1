#include "client/host/java/java_frame.h"

#include "base/utf.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr jint kLocalReferences = 64;

}  // namespace

JavaFrame::JavaFrame(JNIEnv* env) : env(env) {
    Check(env->PushLocalFrame(kLocalReferences));
}

JavaFrame::~JavaFrame() {
    env->PopLocalFrame(nullptr);
}

void JavaFrame::ThrowPending() const {
    const jthrowable thrown = env->ExceptionCheck() ? env->ExceptionOccurred() : nullptr;
    if (!thrown) {
        return;
    }
    env->ExceptionClear();
    // Not through Check, or an exception whose description throws would never end.
    const jmethodID describe = env->GetMethodID(env->GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
    const jobject description = env->CallObjectMethod(thrown, describe);
    const bool isDescribed = !env->ExceptionCheck() && description;
    env->ExceptionClear();
    throw HostException(isDescribed ? ReadString(description) : "The host threw an exception");
}

jint JavaFrame::CallInt(jobject object, const char* name) const {
    return Check(env->CallIntMethod(object, FindMethod(object, name, "()I")));
}

std::string JavaFrame::CallText(jobject object, const char* name) const {
    const jobject text = CallObject(object, name, "()Ljava/lang/String;");
    return text ? ReadString(text) : "";
}

jstring JavaFrame::MakeString(std::string_view text) const {
    const std::u16string units = ToUtf16(text);
    return Check(env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

std::string JavaFrame::ReadString(jobject text) const {
    const jsize length = env->GetStringLength(static_cast<jstring>(text));
    std::u16string units(length, u'\0');
    env->GetStringRegion(static_cast<jstring>(text), 0, length, reinterpret_cast<jchar*>(units.data()));
    return ToUtf8(Check(units));
}

std::optional<HostValue> JavaFrame::Unbox(jobject value) const {
    if (!value) {
        return HostValue();
    }
    if (IsInstance(value, "java/lang/String")) {
        return ReadString(value);
    }
    if (IsInstance(value, "java/lang/Boolean")) {
        return Check(env->CallBooleanMethod(value, FindMethod(value, "booleanValue", "()Z"))) != JNI_FALSE;
    }
    if (IsInstance(value, "java/lang/Integer")) {
        return CallInt(value, "intValue");
    }
    if (IsInstance(value, "java/lang/Long")) {
        return Check(env->CallLongMethod(value, FindMethod(value, "longValue", "()J")));
    }
    if (IsInstance(value, "java/lang/Float")) {
        return Check(env->CallFloatMethod(value, FindMethod(value, "floatValue", "()F")));
    }
    if (IsInstance(value, "java/lang/Double")) {
        return Check(env->CallDoubleMethod(value, FindMethod(value, "doubleValue", "()D")));
    }
    return std::nullopt;
}

jmethodID JavaFrame::FindMethod(jobject object, const char* name, const char* signature) const {
    return Check(env->GetMethodID(env->GetObjectClass(object), name, signature));
}

bool JavaFrame::IsInstance(jobject object, const char* className) const {
    return env->IsInstanceOf(object, Check(env->FindClass(className))) != JNI_FALSE;
}

}  // namespace Lightfoot::Korbelt
