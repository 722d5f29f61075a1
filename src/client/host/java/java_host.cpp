#include "client/host/java/java_host.h"

#include <dlfcn.h>

#include <array>
#include <atomic>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/strings.h"
#include "client/host/java/java_frame.h"
#include "engine/platform/stored_settings.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr jint kStaticModifier = 0x8;

/// The Java type of each alternative of HostValue that has just one.
constexpr std::array<std::string_view, std::variant_size_v<HostValue::variant>> kTypeNames = {
    "null", "boolean", "int", "long", "float", "double", "java.lang.String", "java.lang.Object", ""};

std::string_view GetTypeName(const HostValue& value) {
    const auto* listener = std::get_if<HostListener>(&value);
    return listener ? listener->interfaceName : kTypeNames[value.index()];
}

/// NativeListener.post, on a thread of the host. An object that is no plain value is handed on as its text.
void PostFromHost(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray values) {
    try {
        const JavaFrame outer(env);
        HostArguments arguments;
        for (jsize index = 0; index < env->GetArrayLength(values); ++index) {
            const JavaFrame java(env);
            const jobject value = java.Check(env->GetObjectArrayElement(values, index));
            std::optional<HostValue> plain = java.Unbox(value);
            arguments.push_back(plain ? std::move(*plain) : java.CallText(value, "toString"));
        }
        HostListener::Post(id, outer.ReadString(method), std::move(arguments));
    } catch (const std::exception& exception) {
        Log::Error("[JavaHost] A callback of the host was lost: {0}", exception.what());
    }
}

/// Finds methods by reflection, from their names and the types of the arguments, and remembers them.
class JniHost final : public HostApplication {
public:
    /// On a thread that sees the application's classes.
    explicit JniHost(JavaVM* machine) : machine(machine) {
        const JavaFrame java(Attach());
        bridgeClass =
            static_cast<jclass>(java->NewGlobalRef(java.Check(java->FindClass("com/korbelt/bridge/NativeListener"))));
        classLoader = java->NewGlobalRef(java.CallObject(bridgeClass, "getClassLoader", "()Ljava/lang/ClassLoader;"));
        createListener =
            java.Check(java->GetStaticMethodID(bridgeClass, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;"));
        const JNINativeMethod post{const_cast<char*>("post"),
                                   const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
                                   reinterpret_cast<void*>(PostFromHost)};
        java.Check(java->RegisterNatives(bridgeClass, &post, 1));
    }

    HostValue CallStatic(std::string_view className, std::string_view method, const HostArguments& arguments) override {
        const JavaFrame java(Attach());
        const jclass owner = FindClass(java, className);
        return Invoke(java, owner, nullptr, Resolve(java, owner, true, method, arguments), arguments);
    }

    HostValue Call(const HostObject& object, std::string_view method, const HostArguments& arguments) override {
        if (!object) {
            throw HostException(Format("The host gave no object to call {0} on", method));
        }
        const JavaFrame java(Attach());
        const auto target = static_cast<jobject>(object.get());
        const jclass owner = java->GetObjectClass(target);
        return Invoke(java, owner, target, Resolve(java, owner, false, method, arguments), arguments);
    }

private:
    struct Method {
        jmethodID id;
        std::string resultType;
    };

    JNIEnv* Attach() const {
        void* env = nullptr;
        if (machine->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK &&
            machine->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) {
            throw HostException("This thread cannot join the virtual machine");
        }
        return static_cast<JNIEnv*>(env);
    }

    /// Through the application's loader, which JNI's own search does not use on a native thread.
    jclass FindClass(const JavaFrame& java, std::string_view name) {
        auto found = classes.find(name);
        if (found == classes.end()) {
            const jobject loaded = java.CallObject(classLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;",
                                                   java.MakeString(name));
            found = classes.emplace(name, static_cast<jclass>(java->NewGlobalRef(loaded))).first;
        }
        return found->second;
    }

    const Method& Resolve(const JavaFrame& java, jclass owner, bool isStatic, std::string_view name,
                          const HostArguments& arguments) {
        std::vector<std::string_view> types;
        std::ranges::transform(arguments, std::back_inserter(types), GetTypeName);
        const std::string description = Format("{0}{1}.{2}({3})", isStatic ? "static " : "",
                                               java.CallText(owner, "getName"), name, Join(types, ", "));
        if (const auto known = methods.find(description); known != methods.end()) {
            return known->second;
        }
        const auto candidates =
            static_cast<jobjectArray>(java.CallObject(owner, "getMethods", "()[Ljava/lang/reflect/Method;"));
        for (jsize index = 0; index < java->GetArrayLength(candidates); ++index) {
            const JavaFrame step(Attach());
            const jobject candidate = step.Check(step->GetObjectArrayElement(candidates, index));
            const bool isCandidateStatic = (step.CallInt(candidate, "getModifiers") & kStaticModifier) != 0;
            if (isCandidateStatic == isStatic && step.CallText(candidate, "getName") == name &&
                Takes(step, candidate, types)) {
                const jobject resultType = step.CallObject(candidate, "getReturnType", "()Ljava/lang/Class;");
                const Method method{step->FromReflectedMethod(candidate), step.CallText(resultType, "getName")};
                return methods.emplace(description, method).first->second;
            }
        }
        throw HostException("The host has no method " + description);
    }

    /// A primitive parameter takes only its own type, so that no number is ever narrowed.
    bool Takes(const JavaFrame& java, jobject method, const std::vector<std::string_view>& types) {
        const auto parameters =
            static_cast<jobjectArray>(java.CallObject(method, "getParameterTypes", "()[Ljava/lang/Class;"));
        if (java->GetArrayLength(parameters) != std::ssize(types)) {
            return false;
        }
        const jclass objectClass = FindClass(java, "java.lang.Object");
        for (jsize index = 0; index < std::ssize(types); ++index) {
            const auto parameter = static_cast<jclass>(java.Check(java->GetObjectArrayElement(parameters, index)));
            const bool isClassName = Contains(types[index], ".");
            const bool fits = types[index] == "null" ? java->IsAssignableFrom(parameter, objectClass)
                              : isClassName          ? java->IsAssignableFrom(FindClass(java, types[index]), parameter)
                                                     : java.CallText(parameter, "getName") == types[index];
            if (!fits) {
                return false;
            }
        }
        return true;
    }

    jvalue ToJava(const JavaFrame& java, const HostValue& value) {
        struct Converter {
            jvalue operator()(std::monostate) const { return {.l = nullptr}; }
            jvalue operator()(bool flag) const { return {.z = flag}; }
            jvalue operator()(int32_t number) const { return {.i = number}; }
            jvalue operator()(int64_t number) const { return {.j = number}; }
            jvalue operator()(float number) const { return {.f = number}; }
            jvalue operator()(double number) const { return {.d = number}; }
            jvalue operator()(const std::string& text) const { return {.l = java.MakeString(text)}; }
            jvalue operator()(const HostObject& object) const { return {.l = static_cast<jobject>(object.get())}; }
            jvalue operator()(const HostListener& listener) const { return {.l = host.MakeProxy(java, listener)}; }

            JniHost& host;
            const JavaFrame& java;
        };
        return std::visit(Converter{*this, java}, static_cast<const HostValue::variant&>(value));
    }

    jobject MakeProxy(const JavaFrame& java, const HostListener& listener) {
        const jclass listenerInterface = FindClass(java, listener.interfaceName);
        return java.Check(java->CallStaticObjectMethod(bridgeClass, createListener, listenerInterface, listener.id));
    }

    /// `target` is null for a static method.
    HostValue Invoke(const JavaFrame& java, jclass owner, jobject target, const Method& method,
                     const HostArguments& arguments) {
        std::vector<jvalue> values;
        for (const HostValue& argument : arguments) {
            values.push_back(ToJava(java, argument));
        }
        JNIEnv* env = java.operator->();
        const auto call = [&](auto onObject, auto onClass) {
            return target ? (env->*onObject)(target, method.id, values.data())
                          : (env->*onClass)(owner, method.id, values.data());
        };
        const std::string& type = method.resultType;
        if (type == "void") {
            call(&JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA);
            return java.Check(HostValue());
        }
        if (type == "boolean") {
            return java.Check(call(&JNIEnv::CallBooleanMethodA, &JNIEnv::CallStaticBooleanMethodA)) != JNI_FALSE;
        }
        if (type == "int") {
            return java.Check(call(&JNIEnv::CallIntMethodA, &JNIEnv::CallStaticIntMethodA));
        }
        if (type == "long") {
            return java.Check(call(&JNIEnv::CallLongMethodA, &JNIEnv::CallStaticLongMethodA));
        }
        if (type == "float") {
            return java.Check(call(&JNIEnv::CallFloatMethodA, &JNIEnv::CallStaticFloatMethodA));
        }
        if (type == "double") {
            return java.Check(call(&JNIEnv::CallDoubleMethodA, &JNIEnv::CallStaticDoubleMethodA));
        }
        if (type == "byte" || type == "short" || type == "char") {
            throw HostException("The bridge does not take an answer of type " + type);
        }
        return FromJava(java, java.Check(call(&JNIEnv::CallObjectMethodA, &JNIEnv::CallStaticObjectMethodA)));
    }

    HostValue FromJava(const JavaFrame& java, jobject value) {
        if (std::optional<HostValue> plain = java.Unbox(value)) {
            return std::move(*plain);
        }
        return HostObject(java->NewGlobalRef(value), [this](jobject kept) { Attach()->DeleteGlobalRef(kept); });
    }

    JavaVM* machine;
    jclass bridgeClass = nullptr;
    jobject classLoader = nullptr;
    jmethodID createListener = nullptr;
    StringMap<jclass> classes;
    StringMap<Method> methods;
};

/// Never destroyed, like the machine itself.
std::atomic<JniHost*> host = nullptr;

}  // namespace

HostApplication* JavaHost::Find() {
    return host;
}

void JavaHost::StartVirtualMachine(const std::string& library, const std::vector<std::string>& options) {
    if (host) {
        return;
    }
    void* loaded = dlopen(library.c_str(), RTLD_NOW);
    const auto create =
        reinterpret_cast<decltype(&JNI_CreateJavaVM)>(loaded ? dlsym(loaded, "JNI_CreateJavaVM") : nullptr);
    if (!create) {
        throw HostException(Format("{0} is no Java virtual machine: {1}", library, dlerror()));
    }
    std::vector<JavaVMOption> machineOptions;
    for (const std::string& option : options) {
        machineOptions.push_back({.optionString = const_cast<char*>(option.c_str())});
    }
    JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(machineOptions.size()), machineOptions.data(),
                             JNI_FALSE};
    JavaVM* machine = nullptr;
    void* env = nullptr;
    if (const jint status = create(&machine, &env, &arguments); status != JNI_OK) {
        throw HostException(Format("The Java virtual machine did not start: error {0}", status));
    }
    host = new JniHost(machine);
}

void JavaHost::StartFromSettings() {
    const std::string library = StoredSettings::GetString("Host.jvmLibrary");
    try {
        if (!library.empty()) {
            StartVirtualMachine(library, {"-Djava.class.path=" + StoredSettings::GetString("Host.classPath")});
        }
    } catch (const HostException& exception) {
        Log::Error("[JavaHost] {0}", exception.what());
    }
}

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
    try {
        host = new JniHost(machine);
        return JNI_VERSION_1_6;
    } catch (const std::exception& exception) {
        Log::Error("[JavaHost] {0}", exception.what());
        return JNI_ERR;
    }
}

}  // namespace Lightfoot::Korbelt
