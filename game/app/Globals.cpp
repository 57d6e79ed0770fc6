/*
 * Holds process-wide state with its starting values: layout, battle flag, cash, tower lists and
 * debuff tables, whose empty braces zero each level.
 */
#include "game/app/Globals.h"

float initScreenWidth = 0.0f;
float initScreenHeight = 0.0f;
int deviceId = 0;
bool isInBattle = false;
float currentCash = 300.0f;
int CELL_WIDTH = 80;
int CELL_HEIGHT = 80;
bool isChinese = false;

std::vector<int> selectedTowerToBattle;
// Has no value until a list is stored, which differs from a stored empty list.
std::optional<std::vector<int>> lastBattleTowerChoose;

float towerShitDebuffReduceSpeed[kDebuffLevels] = {};
float towerShitDebuffLastTime[kDebuffLevels] = {};
float towerIceStarDebuffReduceSpeed[kDebuffLevels] = {};
float towerIceStarDebuffLastTime[kDebuffLevels] = {};
float towerHipDebuffReduce[kDebuffLevels] = {};
float towerHipDebuffTime[kDebuffLevels] = {};
float towerAddAttackAddAttackValue = 0.0f;
float towerBallDizzyTime = 0.0f;
