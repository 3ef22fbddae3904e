package org.quillmere.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The host side of the bridge as the game library sees it, for running the
 * bridge inside a plain JVM: every host method records its call, and the
 * answers are whatever the test sets.
 */
public final class GameActivity {
    static {
        System.loadLibrary("quillmere");
    }

    private static final List<String> calls = new ArrayList<>();
    private static boolean canSaveImage = true;
    private static String capturePath = "";
    private static boolean nativeAdLoaded = false;
    private static boolean videoAvailable = true;

    private GameActivity() {}

    // --- Set up and read by the test -------------------------------------

    public static synchronized void setAnswers(boolean canSave, String path, boolean nativeAd, boolean video) {
        canSaveImage = canSave;
        capturePath = path;
        nativeAdLoaded = nativeAd;
        videoAvailable = video;
    }

    /** The calls since the last take, one a line. */
    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    // --- Host methods the game calls ---------------------------------------

    public static void share() { record("share"); }

    public static boolean checkCanSaveImg() {
        record("checkCanSaveImg");
        return canSaveImage;
    }

    public static String getCaptureImgPath() {
        record("getCaptureImgPath");
        return capturePath;
    }

    public static void flushCameraEnviroment(String path) { record("flushCameraEnviroment " + path); }

    public static void sendEmail(String path) { record("sendEmail " + path); }

    public static void showParentsMail() { record("showParentsMail"); }

    public static void ExitGame() { record("ExitGame"); }

    public static void showBannerAD() { record("showBannerAD"); }

    public static void hideBannerAD() { record("hideBannerAD"); }

    public static void showInterstitialAd() { record("showInterstitialAd"); }

    public static boolean hasNaiveAd() {
        record("hasNaiveAd");
        return nativeAdLoaded;
    }

    public static void showNativeAd(int x, int y, int width, int height) {
        record("showNativeAd " + x + " " + y + " " + width + " " + height);
    }

    public static void hideNativeAd() { record("hideNativeAd"); }

    public static boolean hasVideoAd() {
        record("hasVideoAd");
        return videoAvailable;
    }

    public static void playVideo(String placement) { record("playVideo " + placement); }

    // --- Natives of the game library ----------------------------------------

    public static native void watchVideoComplete(int result, String placement);

    public static native float[] getContentDesignSize();

    /** Reports a video from a thread of the host's own, as an ad network does. */
    public static void watchVideoCompleteOnThread(int result, String placement) throws InterruptedException {
        Thread thread = new Thread(() -> watchVideoComplete(result, placement), "video-callback");
        thread.start();
        thread.join();
    }

    /** Asks for the design size from a thread other than the game's. */
    public static float[] getContentDesignSizeOnThread() throws InterruptedException {
        float[][] answer = new float[1][];
        Thread thread = new Thread(() -> answer[0] = getContentDesignSize(), "design-size");
        thread.start();
        thread.join();
        return answer[0];
    }
}
