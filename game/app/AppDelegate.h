#pragma once

#include "engine/core/Application.h"

/// The game's side of the application: launch, and going to and coming back from the background.
class AppDelegate : public engine::Application
{
public:
    /// Sets the design size and the globals, the 1/60 s frame interval, and runs the main menu.
    bool didFinishLaunching() override;
    /// Pauses the director; the music is left alone.
    void didEnterBackground() override;
    /// Resumes the director, except over a finished battle's end panel; a running battle gets its
    /// pause menu half a second later.
    void willEnterForeground() override;

    /// "Quillmere" in both languages: the name is not translated.
    std::string windowTitle() const override { return "Quillmere"; }
    /// The generated icon, at the size title bars and task switchers scale from.
    std::string windowIconFile() const override { return "icons/quillmere_64.png"; }
};
