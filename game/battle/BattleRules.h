#pragma once

/// The battle's fixed rules as pure functions of theme and difficulty. They call nothing, so the
/// scene, its waves and the journal session all read them without depending on one another.
class BattleRules
{
public:
    /// The base falls after this many hits; lives left = kMaxBaseDamage − baseDamage.
    static constexpr int kMaxBaseDamage = 10;

    /// Start cash: easy 800, normal 600, hard 300.
    static float startCashForDifficulty(int difficulty);
    /// A record's enemy life after the difficulty scaling (and the second step of themes 2..7).
    static int scaleEnemyLife(int life, int theme, int difficulty);
};
