// The utility class: the games service's and the multiplayer's static methods the library calls.
package com.quorvel.utils;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

public class NativeUtils {
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile boolean signedIn = true;

    public static boolean isSignedIn() { return signedIn; }
    public static void unlockAchievement(String id) { calls.add("unlockAchievement " + id); }
    public static void submitScore(String board, long score) { calls.add("submitScore " + board + " " + score); }
    public static void afterSignIn(String text, int kind, int n) { calls.add("afterSignIn " + text + " " + kind + " " + n); }
    public static void sendRoomMessage(int to, int[] words) {
        StringBuilder text = new StringBuilder("sendRoomMessage " + to);
        for (int w : words) text.append(' ').append(w);
        calls.add(text.toString());
    }
    // The multiplayer room: the messages sent, as they went.
    public static final List<int[]> sent = Collections.synchronizedList(new ArrayList<>());
    public static void JniSendData(int to, int[] words) {
        sent.add(words.clone());
        calls.add("JniSendData " + to);
    }
    public static void startQuickGame() { calls.add("startQuickGame"); }
    public static void startInvitationFriend(String id) { calls.add("startInvitationFriend " + id); }
    public static void JniClearInvite(String id) { calls.add("JniClearInvite " + id); }
    public static void JniCloseRoom() { calls.add("JniCloseRoom"); }
    public static void throwing() { throw new IllegalStateException("thrown on purpose"); }

    public static native void nativeUnlockedAchievement(String id);
}
