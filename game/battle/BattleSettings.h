#pragma once

// Battle-wide values, one set for the process; the battle's initData puts them back to 0 / false.
// They live apart from the scene so that the scene's parts and the journal session can read them
// without reaching into the scene.
extern int battleTheme;         // read from the save store at each battle start
extern int battleLevel;         // level within the theme
extern int battleDifficulty;    // 0 easy, 1 normal, 2 hard
extern int baseCell;            // cell of the last point of the last path: the base stands there
extern int baseDamage;          // 0..10; lives left = 10 − baseDamage
extern bool battleInputEnabled; // map taps are handled only while true
