package org.quillmere.host;

/**
 * A host that offers none of the methods the game calls, and two under the
 * right names with the wrong signatures: every call must give its default.
 */
public final class BareActivity {
    private BareActivity() {}

    public static int hasVideoAd() { return 0; }

    public static void checkCanSaveImg(int unused) {}
}
