#pragma once
// JNI plumbing shared by the bridge's own sources (never included by the game's scenes).
#ifdef GOSTOP_HAVE_JNI
#include <jni.h>

namespace javahalf {

// The calling thread's JNIEnv, attaching the thread to the JVM when needed; null without a JVM.
JNIEnv* env();
// A Java half's class by its slash name through the half's class loader, as a cached global
// reference; null (and no exception left pending) when it is missing.
jclass findClass(JNIEnv* e, const char* slashName);
// A static method of cls, or null (no exception left pending) when it is missing.
jmethodID staticMethod(JNIEnv* e, jclass cls, const char* name, const char* sig);
// Clears a pending Java exception; returns whether there was one.
bool clearException(JNIEnv* e);

// Binds the native methods a freshly loaded class declares (rez_native.cpp).
void registerNatives(JNIEnv* e, jclass cls, const char* slashName);

}  // namespace javahalf
#endif
