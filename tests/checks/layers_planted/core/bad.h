#include "frontend/menu.h"
