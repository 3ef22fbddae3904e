/*
 * Runs the bridge against a hand-made JNI function table, with no JVM, to prove that it releases
 * each reference it gets. JNI's function signatures have no room for a context pointer, so the
 * fakes find their state through one static pointer, and only one CountingJni may exist at a time.
 * A string, array or object is a handle into a map that holds its bytes, which lets text pass
 * through the bridge's conversions unchanged. The tests make many host calls, then read the
 * counters of live and peak local references, globals, calls and faults.
 */
#include <jni.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/android/JniSdkHost.h"
#include "host/android/JniStrings.h"

namespace {

// A JNI environment that hands out fake references and counts the live
// local ones, so the bridge can be run far longer than a frame without Java
// ever freeing anything for it. Calling a function with an exception pending
// is a fault, as on a checked VM.
class CountingJni {
public:
    // Slots not filled here stay null, so a bridge that starts to use another JNI function crashes
    // the test until a fake is added. For calls, only the forms that take a jvalue array are
    // present.
    CountingJni() {
        _table.GetStaticMethodID = &getStaticMethodId;
        _table.GetMethodID = &getMethodId;
        _table.CallStaticVoidMethodA = &callStaticVoid;
        _table.CallStaticBooleanMethodA = &callStaticBoolean;
        _table.CallStaticObjectMethodA = &callStaticObject;
        _table.CallObjectMethodA = &callObject;
        _table.NewStringUTF = &newStringUtf;
        _table.GetObjectClass = &getObjectClass;
        _table.GetArrayLength = &getArrayLength;
        _table.GetByteArrayRegion = &getByteArrayRegion;
        _table.NewByteArray = &newByteArray;
        _table.SetByteArrayRegion = &setByteArrayRegion;
        _table.NewObjectA = &newObject;
        _table.DeleteLocalRef = &deleteLocalRef;
        _table.NewGlobalRef = &newGlobalRef;
        _table.DeleteGlobalRef = &deleteGlobalRef;
        _table.ExceptionCheck = &exceptionCheck;
        _table.ExceptionClear = &exceptionClear;
        // In C++ the members of JNIEnv are inline wrappers that call through this pointer, so
        // setting it is enough to redirect them.
        _env.functions = &_table;
        _vmTable.GetEnv = &getEnv;
        _vm.functions = &_vmTable;
        current = this;
    }
    ~CountingJni() { current = nullptr; }

    JNIEnv* env() { return &_env; }
    JavaVM* vm() { return &_vm; }
    jclass hostClass() const { return reinterpret_cast<jclass>(kHostClass); }

    std::set<std::string> missing; // host methods that "do not exist"
    std::string capturePath = "/sdcard/shop.jpg";
    size_t liveLocals() const { return _locals.size(); }
    // The peak shows references that pile up during a call even when they are all released by its
    // end.
    size_t mostLiveLocals = 0;
    // Counts calls made with an exception pending and deletes of references that are not live.
    int faults = 0;
    int hostCalls = 0;
    // Global references made minus those deleted, so zero means balanced.
    int globals = 0;

private:
    // Only compared or passed along, never dereferenced. It lies below the first local handle,
    // 0x1008, so it cannot be mistaken for a local reference.
    static constexpr uintptr_t kHostClass = 0x10;

    static CountingJni& self() { return *current; }
    // Counts and carries on, so one run can gather several faults. The fakes for ExceptionCheck,
    // ExceptionClear and DeleteLocalRef do not call it, as JNI allows those while an exception is
    // pending.
    static void checkNoPendingException() {
        if (self()._pending) {
            ++self().faults;
        }
    }
    static jobject newLocal(std::string text = {}) {
        CountingJni& jni = self();
        // Handles grow by 8 and are not reused, so a second delete of an old handle is caught and
        // cannot hit a newer reference.
        const auto handle = reinterpret_cast<jobject>(jni._nextHandle += 8);
        jni._locals[handle] = std::move(text);
        jni.mostLiveLocals = std::max(jni.mostLiveLocals, jni._locals.size());
        return handle;
    }
    // Gives null for a null, released or non-local handle; the callers treat that as empty text or
    // do nothing.
    static const std::string* textOf(jobject object) {
        const auto found = self()._locals.find(object);
        return found == self()._locals.end() ? nullptr : &found->second;
    }

    static jint JNICALL getEnv(JavaVM*, void** env, jint) {
        *env = self().env();
        return JNI_OK;
    }
    static jmethodID JNICALL getStaticMethodId(JNIEnv*, jclass, const char* name, const char*) {
        checkNoPendingException();
        if (self().missing.count(name) != 0) {
            // Like a real failed lookup, it returns null and also leaves an exception pending
            // until the bridge clears it.
            self()._pending = true;
            return nullptr;
        }
        // The address of the map entry serves as the method id. A std::map does not move its
        // entries, so the id stays valid and the same name gives the same id.
        return reinterpret_cast<jmethodID>(&self()._methods[name]);
    }
    static jmethodID JNICALL getMethodId(JNIEnv*, jclass, const char* name, const char*) {
        checkNoPendingException();
        return reinterpret_cast<jmethodID>(&self()._methods[name]);
    }
    static void JNICALL callStaticVoid(JNIEnv*, jclass, jmethodID, const jvalue*) {
        checkNoPendingException();
        ++self().hostCalls;
    }
    static jboolean JNICALL callStaticBoolean(JNIEnv*, jclass, jmethodID, const jvalue*) {
        checkNoPendingException();
        ++self().hostCalls;
        // False differs from the bridge's default for checkCanSaveImg and hasVideoAd, so a true
        // from those can only be the default.
        return JNI_FALSE;
    }
    static jobject JNICALL callStaticObject(JNIEnv*, jclass, jmethodID, const jvalue*) {
        checkNoPendingException();
        ++self().hostCalls;
        // Each call makes a new local reference, which the bridge must release itself.
        return newLocal(self().capturePath);
    }
    // Only String.getBytes: a byte array of the string's text.
    static jobject JNICALL callObject(JNIEnv*, jobject object, jmethodID, const jvalue*) {
        checkNoPendingException();
        const std::string* text = textOf(object);
        return newLocal(text != nullptr ? *text : std::string());
    }
    static jstring JNICALL newStringUtf(JNIEnv*, const char* text) {
        checkNoPendingException();
        return static_cast<jstring>(newLocal(text));
    }
    static jclass JNICALL getObjectClass(JNIEnv*, jobject) {
        checkNoPendingException();
        return static_cast<jclass>(newLocal());
    }
    static jsize JNICALL getArrayLength(JNIEnv*, jarray array) {
        checkNoPendingException();
        const std::string* bytes = textOf(array);
        return bytes != nullptr ? static_cast<jsize>(bytes->size()) : 0;
    }
    static void JNICALL getByteArrayRegion(JNIEnv*, jbyteArray array, jsize start, jsize length, jbyte* out) {
        checkNoPendingException();
        const std::string* bytes = textOf(array);
        if (bytes != nullptr) {
            std::memcpy(out, bytes->data() + start, static_cast<size_t>(length));
        }
    }
    static jbyteArray JNICALL newByteArray(JNIEnv*, jsize length) {
        checkNoPendingException();
        // Starts as zero bytes at its full length, like a Java array; setByteArrayRegion then
        // overwrites it in place.
        return static_cast<jbyteArray>(newLocal(std::string(static_cast<size_t>(length), '\0')));
    }
    static void JNICALL setByteArrayRegion(JNIEnv*, jbyteArray array, jsize start, jsize length,
                                           const jbyte* in) {
        checkNoPendingException();
        const auto found = self()._locals.find(array);
        if (found != self()._locals.end()) {
            std::memcpy(found->second.data() + start, in, static_cast<size_t>(length));
        }
    }
    // Only new String(bytes, charset): a string of the bytes' text.
    static jobject JNICALL newObject(JNIEnv*, jclass, jmethodID, const jvalue* arguments) {
        checkNoPendingException();
        // The first argument is the byte array. The charset is ignored, since the map already
        // holds plain bytes.
        const std::string* bytes = textOf(arguments[0].l);
        return newLocal(bytes != nullptr ? *bytes : std::string());
    }
    static void JNICALL deleteLocalRef(JNIEnv*, jobject object) {
        // Erasing nothing means the handle was null, not local, or already deleted.
        if (self()._locals.erase(object) == 0) {
            ++self().faults; // not a live local reference
        }
    }
    static jobject JNICALL newGlobalRef(JNIEnv*, jobject object) {
        ++self().globals;
        // The same handle comes back and is only counted, so deleting the local reference
        // afterwards does not affect the global one.
        return object;
    }
    static void JNICALL deleteGlobalRef(JNIEnv*, jobject) { --self().globals; }
    static jboolean JNICALL exceptionCheck(JNIEnv*) { return self()._pending ? JNI_TRUE : JNI_FALSE; }
    static void JNICALL exceptionClear(JNIEnv*) { self()._pending = false; }

    static inline CountingJni* current = nullptr;

    JNINativeInterface_ _table{};
    JNIEnv _env{};
    JNIInvokeInterface_ _vmTable{};
    JavaVM _vm{};
    std::map<jobject, std::string> _locals;
    std::map<std::string, int> _methods;
    uintptr_t _nextHandle = 0x1000;
    bool _pending = false;
};

// Makes exactly 15 host calls, one for each host method; the expected count in the first test
// depends on that number.
void callEverything(android::JniSdkHost& host) {
    host.share();
    host.checkCanSaveImg();
    host.getCaptureImgPath();
    host.flushCameraEnviroment("/sdcard/shop.jpg");
    host.sendEmail("/sdcard/shop.jpg");
    host.showParentsMail();
    host.exitGame();
    host.showBannerAD();
    host.hideBannerAD();
    host.showInterstitialAd();
    host.hasNaiveAd();
    host.showNativeAd(1, 2, 3, 4);
    host.hideNativeAd();
    host.hasVideoAd();
    host.playVideo("Video_Reward");
}

} // namespace

TEST(LocalReferences, TenThousandCallsLeaveNoLocalReferenceBehind) {
    CountingJni jni;
    {
        // The inner scope destroys the host before the checks, so the globals it holds must be
        // released by then.
        android::JniSdkHost host(jni.vm(), jni.env(), jni.hostClass());
        for (int i = 0; i < 10000; ++i) {
            callEverything(host);
        }
        EXPECT_EQ(host.getCaptureImgPath(), "/sdcard/shop.jpg");
    }
    // 10000 rounds of 15 calls plus the one getCaptureImgPath above, 150001 in all.
    EXPECT_EQ(jni.hostCalls, 10000 * 15 + 1);
    EXPECT_EQ(jni.liveLocals(), 0u);
    // The bound does not grow with the number of rounds: one reference leaked per round would
    // already bring the peak to 10000.
    EXPECT_LE(jni.mostLiveLocals, 4u);
    EXPECT_EQ(jni.faults, 0);
    EXPECT_EQ(jni.globals, 0);
}

TEST(LocalReferences, MissingMethodsClearTheirExceptionAndGiveDefaults) {
    CountingJni jni;
    // These are Java names, hence ExitGame although the C++ method is exitGame.
    jni.missing = {"share",        "checkCanSaveImg",    "getCaptureImgPath", "flushCameraEnviroment",
                   "sendEmail",    "showParentsMail",    "ExitGame",          "showBannerAD",
                   "hideBannerAD", "showInterstitialAd", "hasNaiveAd",        "showNativeAd",
                   "hideNativeAd", "hasVideoAd",         "playVideo"};
    android::JniSdkHost host(jni.vm(), jni.env(), jni.hostClass());
    for (int i = 0; i < 1000; ++i) {
        callEverything(host);
    }
    EXPECT_TRUE(host.checkCanSaveImg());
    EXPECT_TRUE(host.hasVideoAd());
    EXPECT_FALSE(host.hasNaiveAd());
    // The fake's capture path is not empty, so "" shows that the default was used.
    EXPECT_EQ(host.getCaptureImgPath(), "");
    // No call may be made with the null id that a failed lookup returns.
    EXPECT_EQ(jni.hostCalls, 0);
    EXPECT_EQ(jni.liveLocals(), 0u);
    // Zero here means each pending exception was cleared before the next checked JNI call.
    EXPECT_EQ(jni.faults, 0);
}

TEST(LocalReferences, NullJavaStringsReadEmpty) {
    CountingJni jni;
    EXPECT_EQ(android::JniStrings::toUtf8(jni.env(), nullptr), "");
    EXPECT_EQ(jni.liveLocals(), 0u);
}
