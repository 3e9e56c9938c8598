// The activity class as the library expects it: the static methods it calls, the activity object's
// instance methods, and the callbacks it exports. Every call is recorded for the check to read.
package com.quorvel.h7261vv_gg;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

public class Harvond7261VV {
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    private static final Harvond7261VV activity = new Harvond7261VV();

    public static Object getJavaActivity() { return activity; }

    public static void JniShowLoading() { calls.add("JniShowLoading"); }
    public static void JniHideLoading() { calls.add("JniHideLoading"); }
    public static void JniGetISO3166Code() { calls.add("JniGetISO3166Code"); }
    public static void JniAgreeInfo() { calls.add("JniAgreeInfo"); }
    public static void JniActMarketApp(String name) { calls.add("JniActMarketApp " + name); }
    public static void JniPurchaseInit() { calls.add("JniPurchaseInit"); }
    public static void JniPurchase(String product) { calls.add("JniPurchase " + product); }
    public static void JniPurchaseAgain() { calls.add("JniPurchaseAgain"); }
    public static void JniToastMessage(String text) { calls.add("JniToastMessage " + text); }
    public static void JniGetAsyncUTC(String host) { calls.add("JniGetAsyncUTC " + host); }
    public static void JniOpenUrl(String url) { calls.add("JniOpenUrl " + url); }

    public void sendEasyTracker(String name, String a, String b, String c, String d, int value) {
        calls.add("sendEasyTracker " + name + " " + value);
    }
    public int JniGetSystemUptime() { return 4321; }

    public static native void nativeAgreed();
    public static native void nativePurchase(String product);
    public static native void nativePurchaseError(int code);
    public static native void nativeCountryCode(int code);
    public static native void nativeISO3166Code(String code);
    public static native void nativeDeviceId(String id);
    public static native void nativeReceiveUTC(int time);
}
