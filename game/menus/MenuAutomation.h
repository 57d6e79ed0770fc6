#pragma once

/// Script commands for driving the menus by what they show rather than by coordinates:
/// "press FRAME [INDEX]" taps the centre of the INDEX-th (from 0) shown node whose picture is
/// FRAME, and "frame FRAME visible|hidden|absent" checks whether such a picture is on screen,
/// only in hidden nodes, or nowhere in the running scene. The state section "menus" tells what the
/// running menu screen holds (pages, loadout slots, an open panel).
class MenuAutomation
{
public:
    /// Adds (or replaces) the commands; launch calls it once with the game's other commands.
    static void registerAll();
};
