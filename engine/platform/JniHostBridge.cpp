#include "engine/platform/JniHostBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/HostEvents.h"

#ifndef QUILLMERE_HOST_CLASS
#error "QUILLMERE_HOST_CLASS (the host activity's JNI class path) must be defined by the build"
#endif
#ifndef QUILLMERE_JNI_STOP_MUSIC
#error "QUILLMERE_JNI_STOP_MUSIC (the exported name of nativeStopMusic) must be defined by the build"
#endif

namespace engine {
namespace {

JavaVM*& loadedVmSlot()
{
    static JavaVM* vm = nullptr;
    return vm;
}

void JNICALL stopMusicEntry(JNIEnv*, jclass)
{
    HostEvents::stopMusic();
}

jint onLoad(JavaVM* vm, jint version)
{
    loadedVmSlot() = vm;
    return version;
}

} // namespace

JNIEnv* JniHostBridge::environment()
{
    if (!m_vm) {
        return nullptr;
    }
    void* env = nullptr;
    const jint state = m_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (m_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            return nullptr;
        }
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

void JniHostBridge::callStaticVoid(const std::string& classPath, const std::string& method)
{
    JNIEnv* env = environment();
    if (!env) {
        ENGINE_LOG_WARNING("host call %s.%s skipped: no JNI environment", classPath.c_str(), method.c_str());
        return;
    }
    jclass hostClass = env->FindClass(classPath.c_str());
    if (!hostClass) {
        env->ExceptionClear();
        ENGINE_LOG_WARNING("host call %s.%s skipped: no such class", classPath.c_str(), method.c_str());
        return;
    }
    jmethodID methodId = env->GetStaticMethodID(hostClass, method.c_str(), "()V");
    if (!methodId) {
        env->ExceptionClear();
        env->DeleteLocalRef(hostClass);
        ENGINE_LOG_WARNING("host call %s.%s skipped: no such method", classPath.c_str(), method.c_str());
        return;
    }
    env->CallStaticVoidMethod(hostClass, methodId);
    if (env->ExceptionCheck()) {
        // What the host does is its own business; an exception must not unwind into the game.
        env->ExceptionClear();
        ENGINE_LOG_WARNING("host call %s.%s threw", classPath.c_str(), method.c_str());
    }
    env->DeleteLocalRef(hostClass);
}

bool JniHostBridge::registerNatives(JNIEnv* env, const std::string& classPath)
{
    jclass hostClass = env->FindClass(classPath.c_str());
    if (!hostClass) {
        env->ExceptionClear();
        return false;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("nativeStopMusic"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&stopMusicEntry)},
    };
    const bool ok = env->RegisterNatives(hostClass, methods, 1) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(hostClass);
    return ok;
}

JavaVM* JniHostBridge::loadedVm()
{
    return loadedVmSlot();
}

const char* JniHostBridge::hostClassPath()
{
    return QUILLMERE_HOST_CLASS;
}

} // namespace engine

// The host's "stop the music" request, found by the VM under the JNI naming rule.
extern "C" JNIEXPORT void JNICALL QUILLMERE_JNI_STOP_MUSIC(JNIEnv* env, jclass hostClass)
{
    engine::stopMusicEntry(env, hostClass);
}

// Load hook of the engine as a library linked into the program ("quillmere"): lets the host
// class call System.loadLibrary("quillmere") whether the engine is a shared library or built in.
// NOLINTNEXTLINE(readability-identifier-naming): the name the JNI specification gives the hook
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_quillmere(JavaVM* vm, void*)
{
    // A built-in library must ask for at least JNI 1.8.
    return engine::onLoad(vm, JNI_VERSION_1_8);
}

#ifdef __ANDROID__
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    return engine::onLoad(vm, JNI_VERSION_1_6);
}
#endif
