/*
 * Passes stage data reads on to the shared ReadFile.
 */
#include "game/data/GameData.h"

#include "game/data/ReadFile.h"

int getGameDataValue(int index)
{
    return ReadFile::shareReadFile()->valueAt(index);
}
