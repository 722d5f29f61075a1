#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "client/host/android/host_application.h"

namespace Lightfoot::Korbelt {

/// A stretch of JNI work on one thread. Its local references end with it, and every operation turns a Java exception
/// into a HostException, so none is ever left pending.
class JavaFrame {
public:
    explicit JavaFrame(JNIEnv* env);
    JavaFrame(const JavaFrame&) = delete;
    JavaFrame& operator=(const JavaFrame&) = delete;
    ~JavaFrame();

    JNIEnv* operator->() const { return env; }

    /// Passes on the result of a JNI call, unless that call threw.
    template <class Result>
    Result Check(Result result) const {
        ThrowPending();
        return result;
    }

    void ThrowPending() const;

    // These call a method of the object by name.
    template <class... Arguments>
    jobject CallObject(jobject object, const char* name, const char* signature, Arguments... arguments) const {
        return Check(env->CallObjectMethod(object, FindMethod(object, name, signature), arguments...));
    }
    jint CallInt(jobject object, const char* name) const;
    std::string CallText(jobject object, const char* name) const;

    /// Texts go through UTF-16, because JNI's own kind of UTF-8 writes emoji differently.
    jstring MakeString(std::string_view text) const;
    std::string ReadString(jobject text) const;

    /// Null, a string, or a boxed boolean or number. Nothing for an object of any other class.
    std::optional<HostValue> Unbox(jobject value) const;

private:
    jmethodID FindMethod(jobject object, const char* name, const char* signature) const;
    bool IsInstance(jobject object, const char* className) const;

    JNIEnv* env;
};

}  // namespace Lightfoot::Korbelt
