#include "app/lplate_session.h"
#include "levels/shared/hud.h"
