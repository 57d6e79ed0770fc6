package org.quillmere.host;

import java.util.ArrayList;
import java.util.List;

/** A stand-in for the app's host activity: records every call the game makes. */
public class HostActivity {
    static {
        System.loadLibrary("quillmere");
    }

    private static final List<String> calls = new ArrayList<>();

    public static void showBanner() { calls.add("showBanner"); }
    public static void closeBanner() { calls.add("closeBanner"); }
    public static void showFullScreen() { calls.add("showFullScreen"); }
    public static void showRating() { calls.add("showRating"); }
    public static void showMoregame() { calls.add("showMoregame"); }
    public static void showExit() { calls.add("showExit"); }

    /** Asks the game to stop its music, as the host does when it takes the screen. */
    public static void requestStopMusic() {
        calls.add("requestStopMusic");
        nativeStopMusic();
    }

    public static native void nativeStopMusic();

    public static String takeCalls() {
        String joined = String.join(",", calls);
        calls.clear();
        return joined;
    }
}
