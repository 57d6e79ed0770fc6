#pragma once

/// Entry `index` of the stage data loaded for the running battle; 0 (logged once) past its end.
/// The battle layer's own getGameDataValue forwards here.
int getGameDataValue(int index);
