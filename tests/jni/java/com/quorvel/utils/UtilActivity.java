// The utility activity's callbacks.
package com.quorvel.utils;

public class UtilActivity {
    public static native void nativeLeaveSignIn(String account, int result);
    public static native void nativeAccountName(String name);
    public static native void nativeLeaveInterstitial();
    public static native void nativeLeaveAdMiddle();
    public static native void nativeMultiState(int state, int others);
    public static native void multiInitPlayer(String id, String name);
    public static native void multiRemovePlayer(String id);
    public static native void multiSendRandom(int to, int seed, int value);
    public static native void multiSendBegin(int to, int seed1, int seed2);
    public static native void multiRecvRandom(String id, String name, int[] message);
    public static native void multiRecvBegin(String id, String name, int[] message);
    public static native void multiRecvActive(String id, int[] message);
    public static native void multiRecvDone(String id, int[] message);
    public static native void multiRecvAlive(String id, int[] message);
    public static native void multiInvitationStarted(String inviter, String id);
    public static native void multiInvitationReceived(String inviter, String id);
    public static native void multiInvitationRemoved(String id);
    public static native void multiInvitationClosed();
}
