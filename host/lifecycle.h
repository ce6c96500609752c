// What loading and unloading the library sets up and releases.
#pragma once

#include "state.h"

bool LoadExtension(ModuleHandle instance);
// processEnding: the whole process is going away, so no window needs taking down.
void UnloadExtension(bool processEnding);
