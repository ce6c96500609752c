// Splitting the host's parameter block into argument slots.
#pragma once

void SplitArgs(char* block);
// The next slot's text, or null when it is absent or ten have been given out.
char* NextArg();
