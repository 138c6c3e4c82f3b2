/*
 * Create takes three arguments and returns without touching any state.
 */
#include "scene/game/wizard.h"

void CWizard::Create(float, float, const char*) {}
