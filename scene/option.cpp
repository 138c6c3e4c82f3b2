#include "scene/option.h"

void OpenOptionWindow() {}

void ApplyOption() {}

void OptionStartProc(TCB*) {}

void OptionProc(TCB*) {}

void OptionResetProc(TCB*) {}
