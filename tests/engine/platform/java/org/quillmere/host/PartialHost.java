package org.quillmere.host;

/** A host that lacks most methods and whose rating page throws. */
public class PartialHost {
    public static int bannerCount = 0;

    public static void showBanner() { bannerCount++; }
    public static void showRating() { throw new IllegalStateException("no rating page"); }
    /** Same name, wrong signature: must not be called. */
    public static void showExit(int code) { bannerCount += 1000; }
}
