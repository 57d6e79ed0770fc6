#include "engine/platform/JniHostBridge.h"

#include "engine/platform/HostEvents.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <string>

namespace engine {
namespace {

// One JVM per process (the invocation API cannot create a second one).
JNIEnv* javaEnvironment()
{
    static JavaVM* vm = nullptr;
    static JNIEnv* env = nullptr;
    if (!vm) {
        std::string classPath = std::string("-Djava.class.path=") + QUILLMERE_TEST_JAVA_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xss1m"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            vm = nullptr;
            env = nullptr;
        }
    }
    return env;
}

std::string takeHostCalls(JNIEnv* env)
{
    jclass host = env->FindClass("org/quillmere/host/HostActivity");
    jmethodID take = env->GetStaticMethodID(host, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(host, take));
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string calls = chars;
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(host);
    return calls;
}

// The game's host calls reach a real Java class through the JVM, in order.
TEST(JniHostBridgeTest, CallsTheHostActivitysStaticMethods)
{
    JNIEnv* env = javaEnvironment();
    ASSERT_NE(env, nullptr);
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    JniHostBridge bridge(vm);
    ASSERT_STREQ(JniHostBridge::hostClassPath(), "org/quillmere/host/HostActivity");
    for (const char* method :
         {"showBanner", "closeBanner", "showFullScreen", "showRating", "showMoregame", "showExit"}) {
        bridge.callStaticVoid(JniHostBridge::hostClassPath(), method);
        EXPECT_FALSE(env->ExceptionCheck()) << method;
    }
    EXPECT_EQ(takeHostCalls(env), "showBanner,closeBanner,showFullScreen,showRating,showMoregame,showExit");
    // Loading the host class ran its System.loadLibrary("quillmere"), which found the engine built
    // into this program.
    EXPECT_EQ(JniHostBridge::loadedVm(), vm);
}

// A host class without the method, a method of the wrong signature, a throwing method and a
// missing class all leave the game running with no exception pending.
TEST(JniHostBridgeTest, FailedLookupsAndThrowingMethodsDoNothing)
{
    JNIEnv* env = javaEnvironment();
    ASSERT_NE(env, nullptr);
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    JniHostBridge bridge(vm);
    for (int i = 0; i < 100; ++i) {
        bridge.callStaticVoid("org/quillmere/host/PartialHost", "showMoregame");
        bridge.callStaticVoid("org/quillmere/host/PartialHost", "showExit");
        bridge.callStaticVoid("org/quillmere/host/PartialHost", "showRating");
        bridge.callStaticVoid("org/quillmere/host/NoSuchHost", "showBanner");
        ASSERT_FALSE(env->ExceptionCheck());
    }
    bridge.callStaticVoid("org/quillmere/host/PartialHost", "showBanner");
    jclass partial = env->FindClass("org/quillmere/host/PartialHost");
    ASSERT_NE(partial, nullptr);
    jfieldID count = env->GetStaticFieldID(partial, "bannerCount", "I");
    EXPECT_EQ(env->GetStaticIntField(partial, count), 1);
    EXPECT_TRUE(takeHostCalls(env).empty());
}

// The host's nativeStopMusic, resolved by the JVM under the JNI naming rule, reaches the game's
// handler; RegisterNatives binds the same entry for a class of another path.
TEST(JniHostBridgeTest, NativeStopMusicReachesTheGamesHandler)
{
    JNIEnv* env = javaEnvironment();
    ASSERT_NE(env, nullptr);
    int stops = 0;
    HostEvents::setStopMusicHandler([&stops] { ++stops; });
    jclass host = env->FindClass("org/quillmere/host/HostActivity");
    ASSERT_NE(host, nullptr);
    jmethodID request = env->GetStaticMethodID(host, "requestStopMusic", "()V");
    ASSERT_NE(request, nullptr);
    env->CallStaticVoidMethod(host, request);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(takeHostCalls(env), "requestStopMusic");

    EXPECT_TRUE(JniHostBridge::registerNatives(env, "org/quillmere/host/HostActivity"));
    env->CallStaticVoidMethod(host, request);
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(JniHostBridge::registerNatives(env, "org/quillmere/host/PartialHost"));
    EXPECT_FALSE(JniHostBridge::registerNatives(env, "org/quillmere/host/NoSuchHost"));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(host);
    HostEvents::setStopMusicHandler(nullptr);
}

} // namespace
} // namespace engine
