// The native side of the bridges. With the Java half loaded (java_half.h) each call goes to the
// static Java method of the same name; without it, or when the class or method is missing,
// the call does nothing and a query returns false.
#include "bridge/rez_native.h"

#include <string>

#include "bridge/java_calls.h"
#include "bridge/java_half.h"
#include "engine/director.h"
#include "engine/notify.h"

namespace {
// Both names use the slash form that JNI lookups expect. They serve twice: withStatic looks the
// class up by them, and registerNatives compares its argument with them to decide which native to
// bind.
constexpr const char* kActivity = "com/kelvra/kelvraGo/kelvraGo";
constexpr const char* kService = "com/kelvra/utils/NativeUtils";

// Posts on the engine's thread: at once when already there, else handed over to the next frame
// (the observers touch scene nodes, and reference-counted objects are made there too).
void deliver(const char* name, int type, int status, std::string message) {
    // The closure owns the message, because it may run a frame after this call has returned. The
    // name is captured as a bare pointer, so callers must pass text that outlives the hand-over,
    // such as a string literal.
    auto post = [name, type, status, message = std::move(message)] {
        auto* d = eng::make<RezNativeData>();
        d->type = type;
        d->status = status;
        d->message = message;
        // Holds a reference of its own for as long as the observers run.
        eng::Ptr<RezNativeData> keep(d);
        eng::Notifications::shared().post(name, d);
    };
    if (javahalf::onMainThread())
        post();
    else
        eng::Director::shared().runOnMainThread(std::move(post));
}
}  // namespace

// Compiled with or without jni.h, so an outcome can be posted even when no JVM exists.
void RezNative::postOutcome(int type, int status, const std::string& message) {
    deliver("UNITY_COMPLET", type, status, message);
}

#ifdef GOSTOP_HAVE_JNI

namespace {
// Runs call(env, class, method) in a local frame when the static method exists.
template <class F>
bool withStatic(const char* cls, const char* name, const char* sig, F&& call) {
    // True only when the method was found and the call left no exception behind. The frame owns
    // the local references made inside call, so the lambdas below create strings without deleting
    // them. The early return has no frame to pop.
    JNIEnv* e = javahalf::env();
    if (!e || e->PushLocalFrame(16) != 0) return false;
    bool done = false;
    jclass c = javahalf::findClass(e, cls);
    if (jmethodID m = javahalf::staticMethod(e, c, name, sig)) {
        call(e, c, m);
        // A pending Java exception would make most later JNI calls illegal, so it is cleared here
        // and turned into a false result.
        done = !javahalf::clearException(e);
    }
    // Also reached when the lookup failed, so nothing raised by it stays pending for the caller.
    javahalf::clearException(e);
    e->PopLocalFrame(nullptr);
    return done;
}

// Copies the characters before releasing them, so the result needs no JVM. A null reference gives
// "", and so does a failed GetStringUTFChars.
std::string readString(JNIEnv* e, jstring s) {
    if (!s) return "";
    std::string out;
    if (const char* c = e->GetStringUTFChars(s, nullptr)) {
        out = c;
        e->ReleaseStringUTFChars(s, c);
    }
    return out;
}

// A missing field makes GetFieldID raise an error. It is cleared at once so that the caller can go
// on to read the next field, and the value counts as 0.
int intField(JNIEnv* e, jobject o, jclass c, const char* name) {
    jfieldID f = e->GetFieldID(c, name, "I");
    if (!f) {
        javahalf::clearException(e);
        return 0;
    }
    return e->GetIntField(o, f);
}

// Has no exported Java_ name, so the JVM can reach it only through the binding in registerNatives.
// Only the text matters here; type and status are sent as 0.
void JNICALL showList(JNIEnv* e, jclass, jstring text) {
    deliver(NativeUtils::kListNotification, 0, 0, readString(e, text));
}
}  // namespace

// Everything is copied into C++ values before the local frame is popped, so deliver can run its
// closure later on another thread without touching Java references. A null result, or a frame that
// can't be pushed, is still posted, as type 0, status 0 and an empty message.
extern "C" JNIEXPORT void JNICALL
Java_com_kelvra_kelvraGo_kelvraGo_nativeSendVungle(JNIEnv* env, jclass, jobject result) {
    int type = 0, status = 0;
    std::string message;
    if (result && env->PushLocalFrame(8) == 0) {
        jclass c = env->GetObjectClass(result);
        type = intField(env, result, c, "type");
        status = intField(env, result, c, "status");
        if (jfieldID f = env->GetFieldID(c, "message", "Ljava/lang/String;"))
            message = readString(env, static_cast<jstring>(env->GetObjectField(result, f)));
        // Covers a missing message field, which leaves the message empty and an error pending.
        javahalf::clearException(env);
        env->PopLocalFrame(nullptr);
    }
    deliver("UNITY_COMPLET", type, status, std::move(message));
}

namespace javahalf {
// Binds the one native that belongs to the named class; any other class name is ignored. The
// signature strings must match the Java declarations exactly, or RegisterNatives fails, and the
// error it raised is then cleared.
void registerNatives(JNIEnv* e, jclass cls, const char* slashName) {
    const std::string name = slashName;
    if (name == kActivity) {
        JNINativeMethod m{
            const_cast<char*>("nativeSendVungle"),
            const_cast<char*>("(Lcom/kelvra/kelvraGo/VideoResult;)V"),
            reinterpret_cast<void*>(&Java_com_kelvra_kelvraGo_kelvraGo_nativeSendVungle)};
        if (e->RegisterNatives(cls, &m, 1) != 0) clearException(e);
    } else if (name == kService) {
        JNINativeMethod m{const_cast<char*>("nativeShowList"),
                          const_cast<char*>("(Ljava/lang/String;)V"),
                          reinterpret_cast<void*>(&showList)};
        if (e->RegisterNatives(cls, &m, 1) != 0) clearException(e);
    }
}
}  // namespace javahalf

void RezNative::showVunAd() {
    withStatic(kActivity, "nativeShowVad", "()V",
               [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m); });
}

bool NativeUtils::isSignedIn() {
    // Stays false unless the lambda runs. The result also needs ok, because the value returned by
    // a Java method that threw means nothing.
    jboolean in = JNI_FALSE;
    const bool ok = withStatic(
        kService, "isSignedIn", "()Z",
        [&](JNIEnv* e, jclass c, jmethodID m) { in = e->CallStaticBooleanMethod(c, m); });
    return ok && in == JNI_TRUE;
}

void NativeUtils::submitScore(const char* leaderboard, int64_t score) {
    // The J in the signature is a 64-bit long. The arguments travel through C varargs, which
    // convert nothing to the expected type, hence the explicit jlong.
    withStatic(kService, "submitScore", "(Ljava/lang/String;J)V",
               [&](JNIEnv* e, jclass c, jmethodID m) {
                   // A null id is sent as an empty string. NewStringUTF itself returns null when
                   // memory runs out; the call is then skipped and withStatic clears the error.
                   jstring id = e->NewStringUTF(leaderboard ? leaderboard : "");
                   if (id) e->CallStaticVoidMethod(c, m, id, static_cast<jlong>(score));
               });
}

void NativeUtils::unlockAchievement(const char* achievement) {
    withStatic(kService, "unlockAchievement", "(Ljava/lang/String;)V",
               [&](JNIEnv* e, jclass c, jmethodID m) {
                   jstring id = e->NewStringUTF(achievement ? achievement : "");
                   if (id) e->CallStaticVoidMethod(c, m, id);
               });
}

void NativeUtils::incrementAchievement(const char* achievement, int steps) {
    withStatic(kService, "incrementAchievement", "(Ljava/lang/String;I)V",
               [&](JNIEnv* e, jclass c, jmethodID m) {
                   jstring id = e->NewStringUTF(achievement ? achievement : "");
                   if (id) e->CallStaticVoidMethod(c, m, id, static_cast<jint>(steps));
               });
}

void NativeUtils::showAchievements() {
    withStatic(kService, "showAchievements", "()V",
               [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m); });
}

void NativeUtils::showLeaderboards() {
    withStatic(kService, "showLeaderboards", "()V",
               [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m); });
}

#else  // built without jni.h: no Java half to call

// The same interface as above, so callers link and run unchanged without any conditional of their
// own.
void RezNative::showVunAd() {}
bool NativeUtils::isSignedIn() {
    return false;
}
void NativeUtils::submitScore(const char*, int64_t) {}
void NativeUtils::unlockAchievement(const char*) {}
void NativeUtils::incrementAchievement(const char*, int) {}
void NativeUtils::showAchievements() {}
void NativeUtils::showLeaderboards() {}

#endif
