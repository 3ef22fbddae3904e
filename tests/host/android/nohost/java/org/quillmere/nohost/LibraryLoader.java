package org.quillmere.nohost;

/**
 * Loads the game library in a JVM that has no host activity class, as a
 * host packaged without it (or under another name) would.
 */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load() {
        System.loadLibrary("quillmere");
    }
}
