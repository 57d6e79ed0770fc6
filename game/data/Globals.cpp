#include "game/data/Globals.h"

float initScreenWidth = 0.0f;
float initScreenHeight = 0.0f;
int deviceId = 0;
bool isInBattle = false;
float currentCash = 300.0f;
bool isChinese = false;

std::vector<int> selectedTowerToBattle;
std::optional<std::vector<int>> lastBattleTowerChoose;

float towerShitDebuffReduceSpeed[kDebuffLevels] = {};
float towerShitDebuffLastTime[kDebuffLevels] = {};
float towerIceStarDebuffReduceSpeed[kDebuffLevels] = {};
float towerIceStarDebuffLastTime[kDebuffLevels] = {};
float towerHipDebuffReduce[kDebuffLevels] = {};
float towerHipDebuffTime[kDebuffLevels] = {};
float towerAddAttackAddAttackValue = 0.0f;
float towerBallDizzyTime = 0.0f;
