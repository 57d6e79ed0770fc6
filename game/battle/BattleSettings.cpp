/*
 * Gives the battle-wide values their single definition, starting at 0 / false.
 */
#include "game/battle/BattleSettings.h"

int battleTheme = 0;
int battleLevel = 0;
int battleDifficulty = 0;
int baseCell = 0;
int baseDamage = 0;
bool battleInputEnabled = false;
