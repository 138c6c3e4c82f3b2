#include "scene/game/enemies/shots/monsbeam.h"
