// The utility activity's callbacks.
package com.quorvel.utils;

public class UtilActivity {
    public static native void nativeLeaveSignIn(String account, int result);
    public static native void nativeAccountName(String name);
    public static native void nativeLeaveInterstitial();
    public static native void nativeLeaveAdMiddle();
}
