// What a capture's file path names, read from the path (and, for folders, the file system).
#pragma once

#include <windows.h>

// "x.bmp:thumb", "\\.\pipe\x", and what the platform opens as a device ("NUL"): no
// temporary file can stand beside these.
bool IsDirectTarget(const char* path);
// An existing folder, or a path that can only name one ("shots\", "shots/.").
bool NamesFolder(const char* path);
// The folder part of a path: "." when it has none, "C:." for a drive-relative "C:name".
bool FolderOf(const char* path, char (&folder)[MAX_PATH]);
