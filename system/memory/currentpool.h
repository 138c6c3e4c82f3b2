#pragma once

#include "system/memory/mcb.h"

// The pool of the current process, where the engine's objects go.
CMcb* CurrentPool();
