#include "capture/target_path.h"

#include <ctype.h>
#include <string.h>

namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }

bool HasDrive(const char* path) { return isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':'; }

// The file's name: what follows the last slash, or a leading drive ("C:a.png").
const char* FileName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (IsSlash(*p)) name = p + 1;
  if (name == path && HasDrive(path)) name += 2;
  return name;
}

// "\\.\pipe\x", "NUL", and whatever else the platform opens as a device: its full path
// begins with "\\.\". Which names those are differs between versions of Windows ("nul.png"
// is a device on some, a file on others), and none is under "\\?\". Costs no open.
bool IsDevicePath(const char* path) {
  // Also beyond the length the platform's full path takes.
  if (IsSlash(path[0]) && IsSlash(path[1]) && path[2] == '.' && IsSlash(path[3])) return true;
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
  return length >= 4 && length < sizeof full && strncmp(full, "\\\\.\\", 4) == 0;
}

bool IsFolderOnDisk(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool IsDirectTarget(const char* path) { return strchr(FileName(path), ':') != nullptr || IsDevicePath(path); }

bool NamesFolder(const char* path) {
  const size_t length = strlen(path);
  if (length == 0) return false;
  if (IsSlash(path[length - 1])) return true;
  if (path[length - 1] == '.' && (length == 1 || IsSlash(path[length - 2]))) return true;
  // "shots:thumb" would be a stream of the folder itself.
  const char* name = FileName(path);
  if (const char* colon = strchr(name, ':')) {
    char base[MAX_PATH];
    const size_t baseLength = static_cast<size_t>(colon - path);
    if (baseLength == 0 || baseLength >= sizeof base) return false;
    memcpy(base, path, baseLength);
    base[baseLength] = 0;
    return IsFolderOnDisk(base);
  }
  return !IsDevicePath(path) && IsFolderOnDisk(path);
}

bool FolderOf(const char* path, char (&folder)[MAX_PATH]) {
  const char* name = FileName(path);
  if (name == path) {
    strcpy(folder, ".");
    return true;
  }
  // "C:" alone is the drive's root to some calls; "C:." is its current folder to all.
  const bool driveOnly = name == path + 2 && HasDrive(path);
  size_t length = static_cast<size_t>(name - path);
  if (length + (driveOnly ? 1 : 0) >= sizeof folder) return false;
  memcpy(folder, path, length);
  if (driveOnly) folder[length++] = '.';
  folder[length] = 0;
  return true;
}
