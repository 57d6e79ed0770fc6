/*
 * Defines the process-wide variables with the values they hold until something writes them.
 */
#include "game/data/Globals.h"

float initScreenWidth = 0.0f;
float initScreenHeight = 0.0f;
int deviceId = 0;
bool isInBattle = false;
float currentCash = 300.0f;
bool isChinese = false;

std::vector<int> selectedTowerToBattle;
std::optional<std::vector<int>> lastBattleTowerChoose;
