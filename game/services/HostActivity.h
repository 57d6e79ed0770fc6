#pragma once

/// Requests to the app's host activity (banner and full-screen advertisements, rating page, more
/// games, exit dialog), each a static "()V" method of the host class. Nothing comes back: a host
/// that lacks a method simply shows nothing.
class HostActivity
{
public:
    static void showBanner();
    static void closeBanner();
    static void showFullScreen();
    static void showRating();
    static void showMoregame();
    static void showExit();

    /// The host's request to stop the music: stops the menu theme and changes nothing else (the
    /// sound setting stays). May arrive at any time.
    static void nativeStopMusic();
    /// Routes the host's stop-music request to nativeStopMusic; launch calls it once.
    static void installHandlers();

    /// The JNI class path every call goes to.
    static const char* classPath();
};
