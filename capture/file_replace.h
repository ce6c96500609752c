// Writing a file so that a failure never harms what stood at the path before, and a
// replaced file keeps its identity.
#pragma once

#include <stdio.h>
#include <windows.h>

struct PendingFile {
  FILE* stream;
  bool direct;           // a device, pipe or stream, written in place
  DWORD oldAttributes;   // of the file being replaced, or INVALID_FILE_ATTRIBUTES
  char folder[MAX_PATH];
  char tempPath[MAX_PATH];
};

// Each sets the reason (ERROR) when it fails.
// Opens a new temporary file in the folder of `path`, or `path` itself when it is no
// regular file in a folder; false if neither can be opened, or if the platform cannot tell
// whether a file is at `path`. Deletes first the backups that earlier replaces in that folder
// could not delete.
bool OpenPendingFile(const char* path, PendingFile* file);
// Closes the stream and puts the temporary file in place of `path`; on failure removes it.
// A backup that cannot be deleted (held open) is remembered for a later OpenPendingFile.
bool CommitPendingFile(PendingFile* file, const char* path);
void DiscardPendingFile(PendingFile* file);
// `cannot write "path": <the platform's message for code>`.
void FailWriting(const char* path, DWORD code);
