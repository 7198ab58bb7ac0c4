/*
 * Finds a Java runtime, loads its library with dlopen and keeps one JVM for the process, reached
 * through JNI. A start can run on a worker thread; calls that need the JVM first pass through
 * awaitStart, which blocks them until that worker has finished. After a start, the data folder is
 * set as a system property and a class loader is built over the class path. Class lookups go
 * through that loader and are cached until the class path changes. Failures come back as null,
 * false or an empty string, with Java exceptions cleared on the way. Built without JNI, the same
 * functions exist but report that nothing runs.
 */
#include "bridge/java_half.h"

#include <dlfcn.h>
#include <glob.h>
#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/java_calls.h"
#include "engine/startup_log.h"

namespace javahalf {

namespace {
// Returns a reference, so setMainThread can overwrite the id recorded by the first call.
std::thread::id& mainThread() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
// Taken when the library loads, which happens on the thread that runs main.
[[maybe_unused]] const bool kMainRecorded = (mainThread(), true);

bool isFile(const std::string& p) {
    return !p.empty() && access(p.c_str(), R_OK) == 0;
}

// The folder of a file after symbolic links are followed, or "" when the path can't be resolved.
// If /usr/bin/java links to /opt/jdk/bin/java, the result is /opt/jdk/bin.
std::string realDir(const std::string& path) {
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf)) return "";
    std::string r = buf;
    const auto slash = r.rfind('/');
    return slash == std::string::npos ? "" : r.substr(0, slash);
}

// A start running on a worker thread; the calls that come meanwhile wait for its end.
struct PendingStart {
    // Guards both pending and waiting. Passing through it also makes the JVM pointer written by
    // the worker visible to the threads that waited.
    std::mutex mu;
    std::condition_variable done;
    bool pending = false;
    int waiting = 0;
};
PendingStart& pendingStart() {
    static PendingStart* p = new PendingStart;  // never destroyed: the worker may outlive main
    return *p;
}
// True on the worker that starts the JVM: its own calls must not wait for themselves.
thread_local bool isStarter = false;

// Returns at once when no start is pending. The wait releases the mutex, so the worker can clear
// the flag, and the predicate guards against spurious wakeups.
void awaitStart() {
    if (isStarter) return;
    PendingStart& p = pendingStart();
    std::unique_lock<std::mutex> lock(p.mu);
    if (!p.pending) return;
    ++p.waiting;
    p.done.wait(lock, [&] { return !p.pending; });
    --p.waiting;
}

// Starts the JVM on the calling thread (java_half's start without the thread bookkeeping).
bool startHere(const std::string& classPath, const std::string& dataDir, std::string* why);
}  // namespace

int callsWaitingForStart() {
    PendingStart& p = pendingStart();
    std::lock_guard<std::mutex> lock(p.mu);
    return p.waiting;
}

void startInBackground(const std::string& classPath, const std::string& dataDir,
                       std::function<void()> beforeStart) {
    setMainThread();
    PendingStart& p = pendingStart();
    {
        std::lock_guard<std::mutex> lock(p.mu);
        // While one start is pending, a second request is dropped together with its arguments.
        // Once the first has ended, a new request runs startHere again.
        if (p.pending) return;
        // Set before the thread exists, so a bridge call made right after this function returns
        // already waits.
        p.pending = true;
    }
    // The thread is detached and outlives this call, so it holds its own copies of the strings and
    // the callback.
    std::thread([classPath, dataDir, beforeStart = std::move(beforeStart)] {
        // Has to come before startHere, which reaches awaitStart through setDataDir and env;
        // without the flag the worker would wait for itself forever.
        isStarter = true;
        if (beforeStart) beforeStart();
        // No reason for a failure is collected here; callers learn the result from running() or
        // from an empty answer.
        startHere(classPath, dataDir, nullptr);
        eng::startup::mark("jvm-ready");
        PendingStart& p = pendingStart();
        {
            std::lock_guard<std::mutex> lock(p.mu);
            // Cleared after a failed start as well, otherwise the waiting calls would never
            // return.
            p.pending = false;
        }
        p.done.notify_all();
    }).detach();
}

void setMainThread() {
    mainThread() = std::this_thread::get_id();
}

bool onMainThread() {
    return std::this_thread::get_id() == mainThread();
}

// The first match wins, and each candidate has to be readable. A JAVA_HOME that is unset, relative
// or without the library falls through to the next place.
std::string findLibJvm() {
    const char* rel = "/lib/server/libjvm.so";
    if (const char* home = std::getenv("JAVA_HOME"); home && *home == '/') {
        if (isFile(std::string(home) + rel)) return std::string(home) + rel;
    }
    // The java on PATH: its real bin folder's parent is the runtime's home.
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        // Splits at ':'; a missing separator gives npos, which min cuts to the length. For "/a:/b"
        // (length 5) the pieces start at 0 and 3, then at becomes 6 and the loop ends.
        for (std::size_t at = 0; at <= all.size();) {
            const std::size_t end = std::min(all.find(':', at), all.size());
            const std::string dir = all.substr(at, end - at);
            at = end + 1;
            // Only absolute folders: a relative one would load a library from wherever the game
            // happens to be started.
            if (dir.empty() || dir[0] != '/' || !isFile(dir + "/java")) continue;
            const std::string bin = realDir(dir + "/java");
            const auto slash = bin.rfind('/');
            // /opt/jdk/bin gives /opt/jdk, where the library is looked for. If it isn't there, the
            // search moves on to the next PATH entry.
            if (slash != std::string::npos && isFile(bin.substr(0, slash) + rel))
                return bin.substr(0, slash) + rel;
        }
    }
#ifdef GOSTOP_BUILD_LIBJVM
    if (isFile(GOSTOP_BUILD_LIBJVM)) return GOSTOP_BUILD_LIBJVM;
#endif
    if (isFile(std::string("/usr/lib/jvm/default-java") + rel))
        return std::string("/usr/lib/jvm/default-java") + rel;
    // Zeroed so that globfree is valid even when nothing matched. glob sorts its results, so the
    // first name in order is taken.
    glob_t g{};
    std::string found;
    if (glob("/usr/lib/jvm/*/lib/server/libjvm.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
        found = g.gl_pathv[0];
    globfree(&g);
    return found;
}

#ifdef GOSTOP_HAVE_JNI

namespace {
struct Vm {
    std::mutex mu;  // guards the caches; the JVM pointer is set once on the main thread
    JavaVM* vm = nullptr;
    // Global because local references are valid only on the thread and in the frame that made
    // them.
    jobject loader = nullptr;  // global ref
    jmethodID loadClass = nullptr;
    // A remembered miss saves asking the loader again; useClassPath clears these entries too.
    std::map<std::string, jclass> classes;  // null: known to be missing
};
Vm& vm() {
    static Vm* v = new Vm;  // never destroyed: Java threads may still call in at exit
    return *v;
}

using CreateVm = jint (*)(JavaVM**, void**, void*);
using CreatedVms = jint (*)(JavaVM**, jsize, jsize*);

// Returns a local reference, so callers work inside a local frame that frees it. On failure the
// result is null with no exception left pending.
jstring utf(JNIEnv* e, const std::string& s) {
    jstring j = e->NewStringUTF(s.c_str());
    if (!j) clearException(e);
    return j;
}

// A class loader over classPath's entries, child of the system loader.
jobject makeLoader(JNIEnv* e, const std::string& classPath) {
    // The frame releases the local references made below in one go; only the global reference to
    // the loader outlives it.
    if (e->PushLocalFrame(32) != 0) return nullptr;
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= classPath.size();) {
        const std::size_t end = std::min(classPath.find(':', at), classPath.size());
        // Empty entries are skipped: "a.jar::b.jar" gives two parts, and "" gives a loader with no
        // entries of its own.
        if (end > at) parts.push_back(classPath.substr(at, end - at));
        at = end + 1;
    }
    jobject result = nullptr;
    jclass fileC = e->FindClass("java/io/File");
    jclass uriC = e->FindClass("java/net/URI");
    jclass urlC = e->FindClass("java/net/URL");
    jclass loaderC = e->FindClass("java/net/URLClassLoader");
    if (fileC && uriC && urlC && loaderC) {
        jmethodID fileNew = e->GetMethodID(fileC, "<init>", "(Ljava/lang/String;)V");
        // Going through File.toURI gives existing folders a trailing slash, which URLClassLoader
        // needs to treat an entry as a folder and not as a jar.
        jmethodID toUri = e->GetMethodID(fileC, "toURI", "()Ljava/net/URI;");
        jmethodID toUrl = e->GetMethodID(uriC, "toURL", "()Ljava/net/URL;");
        jmethodID loaderNew = e->GetMethodID(loaderC, "<init>", "([Ljava/net/URL;)V");
        jobjectArray urls = e->NewObjectArray(static_cast<jsize>(parts.size()), urlC, nullptr);
        bool ok = fileNew && toUri && toUrl && loaderNew && urls;
        // One entry that fails to convert ends the loop, and no loader is made at all.
        for (std::size_t i = 0; ok && i < parts.size(); ++i) {
            jobject f = e->NewObject(fileC, fileNew, utf(e, parts[i]));
            jobject u = f ? e->CallObjectMethod(f, toUri) : nullptr;
            jobject url = u && !e->ExceptionCheck() ? e->CallObjectMethod(u, toUrl) : nullptr;
            ok = url && !e->ExceptionCheck();
            if (ok) e->SetObjectArrayElement(urls, static_cast<jsize>(i), url);
        }
        if (ok) {
            jobject l = e->NewObject(loaderC, loaderNew, urls);
            if (l && !e->ExceptionCheck()) result = e->NewGlobalRef(l);
        }
    }
    clearException(e);
    e->PopLocalFrame(nullptr);
    return result;
}
}  // namespace

bool clearException(JNIEnv* e) {
    if (!e || !e->ExceptionCheck()) return false;
    e->ExceptionClear();
    return true;
}

// Returns null if there is no JVM or the thread can't be attached. A thread attached here stays
// attached, so its later calls end at GetEnv. Attaching as a daemon keeps it from holding up the
// JVM's shutdown.
JNIEnv* env() {
    awaitStart();
    JavaVM* jvm = vm().vm;
    if (!jvm) return nullptr;
    JNIEnv* e = nullptr;
    const jint rc = jvm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
    if (rc == JNI_OK) return e;
    if (rc != JNI_EDETACHED) return nullptr;
    if (jvm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&e), nullptr) != JNI_OK)
        return nullptr;
    return e;
}

jclass findClass(JNIEnv* e, const char* slashName) {
    Vm& v = vm();
    std::string key = slashName;
    {
        std::lock_guard<std::mutex> lock(v.mu);
        if (auto it = v.classes.find(key); it != v.classes.end()) return it->second;
        // Without a loader nothing is cached, so the name is looked up afresh once a class path is
        // set.
        if (!v.loader || !v.loadClass) return nullptr;
    }
    std::string dotted = key;
    // ClassLoader.loadClass expects dots: "java/lang/String" becomes "java.lang.String".
    for (char& c : dotted)
        if (c == '/') c = '.';
    jclass global = nullptr;
    if (e->PushLocalFrame(8) == 0) {
        jobject loader;
        jmethodID load;
        {
            // The lock is held just long enough to copy the two values, because loadClass runs
            // Java code that can take time or call back into this library.
            std::lock_guard<std::mutex> lock(v.mu);
            loader = v.loader;
            load = v.loadClass;
        }
        jstring name = utf(e, dotted);
        jobject cls = name ? e->CallObjectMethod(loader, load, name) : nullptr;
        if (cls && !clearException(e)) {
            global = static_cast<jclass>(e->NewGlobalRef(cls));
            // Natives are bound before the class enters the cache, so a thread that finds it there
            // can call them.
            registerNatives(e, global, slashName);
        }
        clearException(e);
        e->PopLocalFrame(nullptr);
    }
    std::lock_guard<std::mutex> lock(v.mu);
    // emplace keeps an existing entry. If two threads load the same class, the second drops its
    // own reference and returns the first one's. A failed load is stored as null.
    auto [it, added] = v.classes.emplace(key, global);
    if (!added && global) e->DeleteGlobalRef(global);  // another thread was first
    return it->second;
}

// Accepts a null class, so the result of findClass can be passed straight in. A missing method
// raises a Java error, which is cleared here.
jmethodID staticMethod(JNIEnv* e, jclass cls, const char* name, const char* sig) {
    if (!cls) return nullptr;
    jmethodID m = e->GetStaticMethodID(cls, name, sig);
    if (clearException(e)) return nullptr;
    return m;
}

bool running() {
    awaitStart();
    return vm().vm != nullptr;
}

bool start(const std::string& classPath, const std::string& dataDir, std::string* why) {
    // Lets a background start finish first, so that two starts don't create a JVM at the same
    // time.
    awaitStart();
    setMainThread();
    return startHere(classPath, dataDir, why);
}

namespace {
// With a JVM already present, only the data folder and the class path are renewed. True means that
// the JVM runs, not that the class path holds the wanted classes.
bool startHere(const std::string& classPath, const std::string& dataDir, std::string* why) {
    Vm& v = vm();
    if (!v.vm) {
        const std::string lib = findLibJvm();
        if (lib.empty()) {
            if (why) *why = "no Java runtime installed";
            return false;
        }
        // The handle is never closed, since the JVM's code stays in use for the rest of the
        // process.
        void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            if (why) *why = std::string("cannot load ") + lib + ": " + dlerror();
            return false;
        }
        auto created = reinterpret_cast<CreatedVms>(dlsym(h, "JNI_GetCreatedJavaVMs"));
        auto create = reinterpret_cast<CreateVm>(dlsym(h, "JNI_CreateJavaVM"));
        if (!create) {
            if (why) *why = lib + " has no JNI_CreateJavaVM";
            return false;
        }
        JavaVM* jvm = nullptr;
        jsize n = 0;
        if (created && created(&jvm, 1, &n) == JNI_OK && n == 1) {
            v.vm = jvm;  // a JVM already runs in this process: share it
        } else {
            // -Xrs: the game keeps its own signal handling (Ctrl-C ends the game, not the JVM).
            std::string dirProp = "-Dkelvra.dataDir=" + dataDir;
            // The Java half is small: a small heap keeps the game light.
            JavaVMOption opts[3];
            opts[0].optionString = const_cast<char*>("-Xrs");
            opts[1].optionString = const_cast<char*>("-Xmx64m");
            // The option stores only a pointer, so dirProp has to live until the create call
            // returns.
            opts[2].optionString = const_cast<char*>(dirProp.c_str());
            JavaVMInitArgs args{};
            args.version = JNI_VERSION_1_8;
            args.nOptions = 3;
            args.options = opts;
            // With this false, an option the runtime doesn't know makes the creation fail.
            args.ignoreUnrecognized = JNI_FALSE;
            JNIEnv* e = nullptr;
            if (create(&jvm, reinterpret_cast<void**>(&e), &args) != JNI_OK || !jvm) {
                if (why) *why = "the Java runtime did not start";
                return false;
            }
            v.vm = jvm;
        }
    }
    // Both calls go through env(), so the JVM pointer has to be set by now. A shared JVM never got
    // the -D option, so the property is set here in either case.
    setDataDir(dataDir);
    useClassPath(classPath);
    // The worker that made the JVM ends; the JVM must not keep a thread that is gone.
    if (isStarter) v.vm->DetachCurrentThread();
    return true;
}
}  // namespace

// Class references handed out earlier by findClass are deleted here, so callers have to look them
// up again afterwards.
void useClassPath(const std::string& classPath) {
    JNIEnv* e = env();
    if (!e) return;
    Vm& v = vm();
    // Built before the lock is taken, since it runs Java code. If it fails, the old loader is
    // still dropped and later lookups return null.
    jobject fresh = makeLoader(e, classPath);
    jmethodID load = nullptr;
    if (fresh) {
        jclass lc = e->GetObjectClass(fresh);
        load = e->GetMethodID(lc, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        clearException(e);
        e->DeleteLocalRef(lc);
    }
    std::lock_guard<std::mutex> lock(v.mu);
    for (auto& [name, cls] : v.classes)
        if (cls) e->DeleteGlobalRef(cls);
    v.classes.clear();
    if (v.loader) e->DeleteGlobalRef(v.loader);
    v.loader = fresh;
    v.loadClass = load;
}

// The frame also frees the previous value that System.setProperty returns.
void setProperty(const std::string& key, const std::string& value) {
    JNIEnv* e = env();
    if (!e || e->PushLocalFrame(8) != 0) return;
    jclass sys = e->FindClass("java/lang/System");
    jmethodID set = sys ? staticMethod(e, sys, "setProperty",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
                        : nullptr;
    jstring k = utf(e, key), val = utf(e, value);
    if (set && k && val) e->CallStaticObjectMethod(sys, set, k, val);
    clearException(e);
    e->PopLocalFrame(nullptr);
}

void setDataDir(const std::string& dataDir) {
    setProperty("kelvra.dataDir", dataDir);
}

// A null arg selects the method without parameters. A missing class or method, a thrown exception
// and a null result all give "".
std::string callStaticString(const char* className, const char* method, const char* arg) {
    JNIEnv* e = env();
    if (!e || e->PushLocalFrame(8) != 0) return "";
    std::string out;
    jclass cls = findClass(e, className);
    jmethodID m = staticMethod(
        e, cls, method, arg ? "(Ljava/lang/String;)Ljava/lang/String;" : "()Ljava/lang/String;");
    if (m) {
        jstring a = arg ? utf(e, arg) : nullptr;
        auto s = static_cast<jstring>(arg ? e->CallStaticObjectMethod(cls, m, a)
                                          : e->CallStaticObjectMethod(cls, m));
        if (!clearException(e) && s) {
            if (const char* c = e->GetStringUTFChars(s, nullptr)) {
                // Copied into the string before the characters are released.
                out = c;
                e->ReleaseStringUTFChars(s, c);
            }
        }
    }
    clearException(e);
    e->PopLocalFrame(nullptr);
    return out;
}

#else  // no jni.h at build time: the game runs without the Java half

bool running() {
    // Still waits, because startInBackground runs its worker and beforeStart in this build too.
    awaitStart();
    return false;
}
bool start(const std::string&, const std::string&, std::string* why) {
    if (why) *why = "built without Java support";
    return false;
}
namespace {
bool startHere(const std::string&, const std::string&, std::string*) {
    return false;
}
}  // namespace
void useClassPath(const std::string&) {}
void setDataDir(const std::string&) {}
void setProperty(const std::string&, const std::string&) {}
std::string callStaticString(const char*, const char*, const char*) {
    return "";
}

#endif

}  // namespace javahalf

void bridgeStartup(const std::string& dataDir, const std::string& jar) {
    std::string classPath = jar;
#ifdef GOSTOP_JAVA_JAR
    if (classPath.empty()) classPath = GOSTOP_JAVA_JAR;
#endif
    // The check takes the whole string as one path, so a single jar is expected here, not a list.
    // With nothing readable no start is made, and bridge calls don't wait.
    if (classPath.empty() || access(classPath.c_str(), R_OK) != 0) return;
    javahalf::startInBackground(classPath, dataDir);
}
