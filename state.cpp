#include "state.h"

ExtensionState g_state;
