#pragma once
// The embedded JVM that runs the app's Java half on the desktop. It is found when the game starts
// (libjvm is loaded with dlopen, so the game also starts where no Java is installed) and reached
// only through the bridges in rez_native.h. Without a JVM every bridge call does nothing.
#include <functional>
#include <string>

namespace javahalf {

// Where the JVM library was found ("" when none): $JAVA_HOME, the java on PATH, the JDK this
// build used, then /usr/lib/jvm.
std::string findLibJvm();

// Starts the JVM (once per process; a later call only updates the data directory) with the
// Java half's classes at classPath (entries separated by ':'). Returns whether it runs; on
// failure *why says what was missing.
bool start(const std::string& classPath, const std::string& dataDir, std::string* why = nullptr);
// The same on a worker thread, so that the game's first frame does not wait for the JVM. The
// calling thread is the engine's. Until the start ends, every bridge call (and running()) waits
// for it, then answers as the started JVM would, or as without one when it failed: nothing
// asked early is lost. beforeStart (tests) runs on the worker first.
void startInBackground(const std::string& classPath, const std::string& dataDir,
                       std::function<void()> beforeStart = {});
// Bridge calls now waiting for a background start (tests).
int callsWaitingForStart();
bool running();

// The class path the Java half's classes are looked up in (a fresh class loader; "" or a path
// without them leaves every class missing). Cached classes and methods are dropped.
void useClassPath(const std::string& classPath);
// The folder the Java half keeps its files in (system property "kelvra.dataDir").
void setDataDir(const std::string& dataDir);
// Sets a system property of the JVM (tests and settings); nothing without a JVM.
void setProperty(const std::string& key, const std::string& value);
// Calls the static String method name()Ljava/lang/String; or (String)String of a Java class;
// "" when missing. For tests and diagnostics.
std::string callStaticString(const char* className, const char* method, const char* arg);

// The thread the engine runs on; outcomes from other threads are handed over to it.
void setMainThread();
bool onMainThread();

}  // namespace javahalf

// Starts the Java half for the desktop game in the background when its classes are installed,
// with its files under dataDir; the game goes on whether a JVM comes up or not. jar: the
// classes' jar where the game found one (else the one this build made).
void bridgeStartup(const std::string& dataDir, const std::string& jar = "");
