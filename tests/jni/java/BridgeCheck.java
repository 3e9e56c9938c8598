// Loads the library into this virtual machine (run it with -Xcheck:jni) and calls across in both ways:
// the Java side's callbacks into the library, from several threads at once, and the library's calls of
// the Java methods, with the stated signatures and texts in other scripts than Latin. The probe library
// stands in for the screens and offers a few natives that make the library call.
import com.quorvel.h7261vv_gg.Harvond7261VV;
import com.quorvel.utils.NativeUtils;
import com.quorvel.utils.UtilActivity;
import java.io.File;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

public class BridgeCheck {
    static {
        System.loadLibrary("harvond_probe");
        System.loadLibrary("harvond");
    }

    static native void setUp(String dataFolder);
    static native void toast(int message, String language);
    static native void track();
    static native int uptime();
    static native int utcDate();
    static native String deviceId();
    static native String iso();
    static native String account();
    static native int rubies();
    static native String screenCalls();
    static native void unlock(int number);
    static native int progress(int number);
    static native int unlocked(int number);
    static native void submit(int score);
    static native void roomMessage();
    static native boolean callMissing();
    static native void callThrowing();
    static native void frames(int count);
    static native void startRoom(int plane, int mode);
    static native String seats();
    static native String invitation();

    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            System.out.println("FAIL " + what);
            ++failures;
        }
    }

    static boolean called(List<String> calls, String call) {
        synchronized (calls) {
            return calls.contains(call);
        }
    }

    public static void main(String[] args) throws Exception {
        // A fresh data folder for the save files of this run.
        File data = Files.createTempDirectory("bridge-check").toFile();
        data.deleteOnExit();
        setUp(data.getPath() + "/");

        // Texts into the library: cut to their room on a character boundary, or ignored.
        Harvond7261VV.nativeDeviceId("기기-0123456789abcdef");
        check(deviceId().equals("기기-012345678"), "device id cut to 16 bytes: " + deviceId());
        Harvond7261VV.nativeDeviceId(null);
        check(deviceId().isEmpty(), "a null device id");
        Harvond7261VV.nativeISO3166Code("kr");
        Harvond7261VV.nativeISO3166Code("k");
        Harvond7261VV.nativeISO3166Code(null);
        check(iso().equals("kr"), "a short or null country code is ignored: " + iso());
        UtilActivity.nativeAccountName("조종사 \uD83D\uDE80 pilote");
        check(account().equals("조종사 \uD83D\uDE80 pilote"), "account name both ways: " + account());
        UtilActivity.nativeAccountName("x".repeat(100000));
        check(account().length() == 4096, "an over-long text is cut: " + account().length());
        UtilActivity.nativeLeaveAdMiddle();
        UtilActivity.nativeLeaveInterstitial();

        // The library's calls of Java methods.
        toast(1, "ko");
        check(called(Harvond7261VV.calls, "JniToastMessage 루비가 부족합니다.\n상점으로 가 주세요."), "toast in Korean");
        track();
        check(called(Harvond7261VV.calls, "sendEasyTracker SingleStart 0"), "analytics through the activity object");
        check(uptime() == 4321, "uptime through the activity object");
        Harvond7261VV.nativeReceiveUTC(1_800_000_000);
        check(utcDate() == 1_800_000_000 / 86400, "network day: " + utcDate());
        submit(-5);
        check(called(NativeUtils.calls, "submitScore harvond.board.solo -5"), "a score widened with its sign");
        roomMessage();
        check(called(NativeUtils.calls, "sendRoomMessage 2 1 2 3 4 5 6 7 8 9"), "an int array of nine words");
        check(!callMissing(), "a missing method answers false");
        callThrowing();

        // Achievements: the unlock is asked, the service's confirmation comes back.
        UtilActivity.nativeLeaveSignIn("조종사", 0);
        unlock(3);
        check(called(NativeUtils.calls, "unlockAchievement harvond.achieve.03"), "unlock asked");
        check(progress(3) == 1 && unlocked(3) == 0, "progress marked, not yet unlocked");
        NativeUtils.nativeUnlockedAchievement("harvond.achieve.03");
        check(unlocked(3) == 1, "unlocked on confirmation");

        // One retry of a failed purchase, then the failure.
        Harvond7261VV.nativePurchaseError(5);
        check(called(Harvond7261VV.calls, "JniPurchaseAgain"), "a retry is asked");
        Harvond7261VV.nativePurchaseError(9);
        check(screenCalls().contains("CostFailed 5"), "the failure shows the first code: " + screenCalls());

        // Purchases from several threads while frames run.
        final int before = rubies();
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < 4; ++t) {
            final int n = t;
            threads.add(new Thread(() -> {
                for (int i = 0; i < 25; ++i) {
                    Harvond7261VV.nativePurchase("ruby_s");
                    Harvond7261VV.nativeCountryCode(n % 2 == 0 ? 450 : 310);
                }
            }));
        }
        threads.add(new Thread(() -> frames(2000)));
        for (Thread t : threads) t.start();
        for (Thread t : threads) t.join();
        check(rubies() == before + 100 * 10, "every pack credited once: " + (rubies() - before));

        // A multiplayer room: the library's own message comes back as a peer's, with the arrays the Java
        // side may hand over: one too short, none, one too long.
        UtilActivity.multiInvitationStarted("친구 \uD83D\uDE80", "inv-7");
        check(invitation().equals("inv-7 친구 \uD83D\uDE80 ask"), "an invitation kept: " + invitation());
        startRoom(2, 2);
        check(called(NativeUtils.calls, "startInvitationFriend inv-7"), "the invitation accepted");
        UtilActivity.nativeMultiState(4, 1);
        UtilActivity.multiInitPlayer("player-0123456789", "조종사");
        UtilActivity.multiSendRandom(1, 40, 7);
        check(called(NativeUtils.calls, "JniSendData 1"), "a Random sent");
        int[] random = NativeUtils.sent.get(NativeUtils.sent.size() - 1);
        check(random.length == 9 && random[0] == 0 && random[1] == 40, "nine words, the seed in the clear");
        UtilActivity.multiRecvRandom("player-0123456789", "Peer", java.util.Arrays.copyOf(random, 8));
        UtilActivity.multiRecvRandom("player-0123456789", "Peer", null);
        UtilActivity.multiRecvRandom("someone-else-0123", "Peer", random);
        check(seats().equals("2 participants\nplayer-0123456789 조종사 0\n"), "short, missing or foreign: " + seats());
        UtilActivity.multiRecvRandom("player-0123456789", "Peer", java.util.Arrays.copyOf(random, 20));
        check(seats().endsWith("player-0123456789 Peer 0\n"), "a longer array is read as its nine: " + seats());

        // Messages from several threads while frames run.
        List<Thread> senders = new ArrayList<>();
        for (int t = 0; t < 4; ++t) {
            senders.add(new Thread(() -> {
                for (int i = 0; i < 200; ++i) {
                    UtilActivity.multiRecvAlive("player-0123456789", new int[] {10, i % 16, 0, 0, 0, 0, 0, 0, 0});
                    UtilActivity.multiRecvActive("player-0123456789", new int[] {12, 1, 2, 3, 4, 5, 6, 7, 12});
                    UtilActivity.nativeMultiState(4, i % 6);
                }
            }));
        }
        senders.add(new Thread(() -> frames(2000)));
        for (Thread t : senders) t.start();
        for (Thread t : senders) t.join();
        UtilActivity.multiRemovePlayer("player-0123456789");
        check(seats().endsWith("player-0123456789 조종사 0\n"), "the peer left: " + seats());
        UtilActivity.multiInvitationClosed();
        check(screenCalls().contains("NetworkOff"), "the invitation screen closed");

        for (File f : data.listFiles()) f.delete();
        data.delete();
        if (failures > 0) {
            System.out.println(failures + " failed");
            System.exit(1);
        }
        System.out.println("bridge check passed");
    }
}
