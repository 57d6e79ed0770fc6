#include "tools/assetgen/Groups.h"
