#pragma once

#include "engine/platform/HostBridge.h"

#include <jni.h>

#include <string>

namespace engine {

/// Host calls through JNI: static void "()V" methods of the host activity class, looked up by
/// class path ("org/example/Activity") and name at every call. A class or method that cannot be
/// found, or a method that throws, leaves no pending exception and changes nothing.
///
/// The other direction is the host's native method `nativeStopMusic` (no arguments, no result),
/// exported under the JNI naming rule for the class path of the build setting
/// QUILLMERE_HOST_CLASS; it forwards to HostEvents::stopMusic(). `registerNatives` binds the same
/// entry to a class of any path.
class JniHostBridge : public HostBridge
{
public:
    /// Uses `vm` for every call; a thread that is not attached to it is attached first.
    explicit JniHostBridge(JavaVM* vm) : m_vm(vm) {}

    void callStaticVoid(const std::string& classPath, const std::string& method) override;

    /// Binds `nativeStopMusic` of the class `classPath` to this engine. False (with no pending
    /// exception) when the class or the method is missing.
    static bool registerNatives(JNIEnv* env, const std::string& classPath);

    /// The Java VM that loaded the engine, once the VM has called the library's load hook.
    static JavaVM* loadedVm();

    /// The class path compiled in as the host activity (the build setting QUILLMERE_HOST_CLASS).
    static const char* hostClassPath();

private:
    JNIEnv* environment();

    JavaVM* m_vm;
};

} // namespace engine
