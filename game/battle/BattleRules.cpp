/*
 * Eases a battle by difficulty, as more start cash and weaker enemies: 0 is the easiest, 1 the
 * middle, and any other value counts as hard.
 */
#include "game/battle/BattleRules.h"

float BattleRules::startCashForDifficulty(int difficulty)
{
    switch (difficulty) {
    case 0:
        return 800.0f;
    case 1:
        return 600.0f;
    default:
        return 300.0f;
    }
}

int BattleRules::scaleEnemyLife(int life, int theme, int difficulty)
{
    if (difficulty == 0) {
        life = static_cast<int>(static_cast<float>(life) * 0.85f);
    } else if (difficulty == 1) {
        life = static_cast<int>(static_cast<float>(life) * 0.95f);
    }
    // Themes 2..7 came later and were tuned a second step easier below hard.
    if (theme >= 2 && theme <= 7) {
        // The first cut has already dropped its fraction: life 100 on easy is 85 here, then 59.5
        // cut to 59.
        if (difficulty == 0) {
            life = static_cast<int>(static_cast<float>(life) * 0.7f);
        } else if (difficulty == 1) {
            life = static_cast<int>(static_cast<float>(life) * 0.85f);
        }
    }
    return life;
}
