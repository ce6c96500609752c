// Splitting the host's parameter block into argument slots.
#pragma once

// False when the list does not end within the 260 bytes read: the slots then hold its first
// 259 bytes, which the callers refuse to act on.
bool SplitArgs(char* block);
// The next slot's text, or null when it is absent or ten have been given out.
char* NextArg();
