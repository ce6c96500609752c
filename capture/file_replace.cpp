#include "capture/file_replace.h"

#include <ctype.h>
#include <string.h>

#include "host/error_text.h"
#include "state.h"

namespace {

const DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsSlash(char c) { return c == '\\' || c == '/'; }

// The file's name: what follows the last slash, or a leading drive ("C:a.png").
const char* FileName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (IsSlash(*p)) name = p + 1;
  if (name == path && isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') name += 2;
  return name;
}

// "x.bmp:thumb": a colon in the file name.
bool IsStreamPath(const char* path) { return strchr(FileName(path), ':') != nullptr; }

const char* const kDeviceNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",   "COM3",   "COM4",
                                    "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1",   "LPT2",   "LPT3",
                                    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",   "CONIN$", "CONOUT$"};

// "\\.\pipe\x", "\\.\COM1", or a file name the platform opens as a device in any folder:
// "NUL", "nul.png", "C:\shots\COM1.bmp". Read from the path alone, so it costs no open.
bool IsDevicePath(const char* path) {
  if (IsSlash(path[0]) && IsSlash(path[1]) && path[2] == '.' && IsSlash(path[3])) return true;
  const char* name = FileName(path);
  size_t length = strcspn(name, ".:");
  while (length > 0 && name[length - 1] == ' ') --length;
  for (const char* device : kDeviceNames) {
    if (strlen(device) != length) continue;
    size_t i = 0;
    while (i < length && toupper(static_cast<unsigned char>(name[i])) == device[i]) ++i;
    if (i == length) return true;
  }
  return false;
}

// The folder part of a path, "." when it has none.
bool FolderOf(const char* path, char (&folder)[MAX_PATH]) {
  const char* name = FileName(path);
  if (name == path) {
    strcpy(folder, ".");
    return true;
  }
  const size_t length = static_cast<size_t>(name - path);
  if (length >= sizeof folder) return false;
  memcpy(folder, path, length);
  folder[length] = 0;
  return true;
}

bool OpenDirect(const char* path, PendingFile* file) {
  file->direct = true;
  file->stream = fopen(path, "wb");
  if (!file->stream) FailWriting(path, GetLastError());
  return file->stream != nullptr;
}

// Wine's ReplaceFileA fails on a path without a drive ("/shots/a.png"); a full path
// means the same file on every platform.
bool ReplaceWithFullPaths(const char* path, const char* replacement) {
  char fullPath[MAX_PATH], fullReplacement[MAX_PATH];
  const DWORD a = GetFullPathNameA(path, MAX_PATH, fullPath, nullptr);
  const DWORD b = GetFullPathNameA(replacement, MAX_PATH, fullReplacement, nullptr);
  const bool full = a > 0 && a < MAX_PATH && b > 0 && b < MAX_PATH;
  return ReplaceFileA(full ? fullPath : path, full ? fullReplacement : replacement, nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
}

// The old file is gone already (ReplaceFileA's own failure mode); the new one must not go too.
bool MoveAfterLostTarget(PendingFile* file, const char* path) {
  if (MoveFileExA(file->tempPath, path, MOVEFILE_REPLACE_EXISTING)) return true;
  Fail(kStatusWriteFailed, "cannot write \"%s\": the old file is gone; the picture is in \"%s\"", path,
       file->tempPath);
  return false;
}

}  // namespace

void FailWriting(const char* path, DWORD code) {
  char message[256] = "";
  if (code != 0)
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, message,
                   sizeof message, nullptr);
  size_t length = strlen(message);
  while (length > 0 && (message[length - 1] == '\r' || message[length - 1] == '\n' || message[length - 1] == ' '))
    message[--length] = 0;
  if (length > 0)
    Fail(kStatusWriteFailed, "cannot write \"%s\": %s", path, message);
  else
    Fail(kStatusWriteFailed, "cannot write \"%s\": error %lu", path, code);
}

bool OpenPendingFile(const char* path, PendingFile* file) {
  file->stream = nullptr;
  file->direct = false;
  file->oldAttributes = INVALID_FILE_ATTRIBUTES;
  file->tempPath[0] = 0;
  if (!*path) {
    Fail(kStatusWriteFailed, "cannot write a file with an empty name");
    return false;
  }
  // No temporary file can stand beside these; they are written as a plain open would.
  if (IsStreamPath(path) || IsDevicePath(path)) return OpenDirect(path, file);
  char folder[MAX_PATH];
  if (!FolderOf(path, folder)) {
    FailWriting(path, ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  // Opening a read-only file for writing fails, so replacing one must fail too.
  file->oldAttributes = GetFileAttributesA(path);
  if (file->oldAttributes != INVALID_FILE_ATTRIBUTES && (file->oldAttributes & FILE_ATTRIBUTE_READONLY)) {
    Fail(kStatusWriteFailed, "cannot write \"%s\": the file is read-only", path);
    return false;
  }
  if (!GetTempFileNameA(folder, "tvx", 0, file->tempPath)) {
    DWORD code = GetLastError();
    // A missing folder says so better than "invalid directory".
    if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) code = GetLastError();
    FailWriting(path, code);
    return false;
  }
  file->stream = fopen(file->tempPath, "wb");
  if (!file->stream) {
    FailWriting(path, GetLastError());
    DeleteFileA(file->tempPath);
    return false;
  }
  return true;
}

bool CommitPendingFile(PendingFile* file, const char* path) {
  bool written = !ferror(file->stream);
  DWORD code = written ? 0 : GetLastError();
  if (fclose(file->stream) != 0 && written) {
    written = false;
    code = GetLastError();
  }
  file->stream = nullptr;
  if (written && file->direct) return true;
  if (written && file->oldAttributes == INVALID_FILE_ATTRIBUTES) {
    if (MoveFileExA(file->tempPath, path, MOVEFILE_REPLACE_EXISTING)) return true;
    code = GetLastError();
  } else if (written) {
    // Keeps the old file's attributes, ACL, creation time and streams.
    if (ReplaceWithFullPaths(path, file->tempPath)) {
      // Wine's ReplaceFileA drops the attributes; on Windows this sets what is already there.
      const DWORD kept = file->oldAttributes & kKeptAttributes;
      SetFileAttributesA(path, kept ? kept : FILE_ATTRIBUTE_NORMAL);
      return true;
    }
    code = GetLastError();
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT) return MoveAfterLostTarget(file, path);
  }
  FailWriting(path, code);
  if (!file->direct) DeleteFileA(file->tempPath);
  return false;
}

void DiscardPendingFile(PendingFile* file) {
  if (file->stream) fclose(file->stream);
  file->stream = nullptr;
  if (!file->direct) DeleteFileA(file->tempPath);
}
