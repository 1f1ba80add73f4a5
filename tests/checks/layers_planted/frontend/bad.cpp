#include "core/star_row.h"
#include "levels/level.h"
