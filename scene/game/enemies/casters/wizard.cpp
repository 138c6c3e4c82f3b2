#include "scene/game/enemies/armed/wizard.h"

void CWizard::Create(float, float, const char*) {}
