#include "capture/file_replace.h"

#include <string.h>
#include <windows.h>

namespace {

// The folder part of a path, "." when it has none.
bool FolderOf(const char* path, char (&folder)[MAX_PATH]) {
  const char* cut = nullptr;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') cut = p + 1;
  if (!cut) {
    strcpy(folder, ".");
    return true;
  }
  const size_t length = static_cast<size_t>(cut - path);
  if (length >= sizeof folder) return false;
  memcpy(folder, path, length);
  folder[length] = 0;
  return true;
}

}  // namespace

bool OpenPendingFile(const char* path, PendingFile* file) {
  file->stream = nullptr;
  char folder[MAX_PATH];
  if (!*path || !FolderOf(path, folder)) return false;
  // Opening a read-only file for writing fails, so replacing one must fail too.
  const DWORD existing = GetFileAttributesA(path);
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) return false;
  if (!GetTempFileNameA(folder, "tvx", 0, file->tempPath)) return false;
  file->stream = fopen(file->tempPath, "wb");
  if (!file->stream) DeleteFileA(file->tempPath);
  return file->stream != nullptr;
}

bool CommitPendingFile(PendingFile* file, const char* path) {
  const bool written = !ferror(file->stream);
  const bool closed = fclose(file->stream) == 0;
  file->stream = nullptr;
  if (written && closed && MoveFileExA(file->tempPath, path, MOVEFILE_REPLACE_EXISTING))
    return true;
  DeleteFileA(file->tempPath);
  return false;
}

void DiscardPendingFile(PendingFile* file) {
  if (file->stream) fclose(file->stream);
  file->stream = nullptr;
  DeleteFileA(file->tempPath);
}
