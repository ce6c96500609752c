// Writing a file so that a failure never harms what stood at the path before.
#pragma once

#include <stdio.h>

struct PendingFile {
  FILE* stream;
  char tempPath[260];
};

// Opens a new temporary file in the folder of `path`; false if none can be made.
bool OpenPendingFile(const char* path, PendingFile* file);
// Closes the temporary file and moves it over `path`; on any failure removes it.
bool CommitPendingFile(PendingFile* file, const char* path);
void DiscardPendingFile(PendingFile* file);
