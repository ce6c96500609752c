#include "capture/file_replace.h"

#include <io.h>
#include <stdio.h>
#include <string.h>

#include "capture/target_path.h"
#include "script/error_text.h"
#include "script/platform_error.h"
#include "state.h"

namespace {

const DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Only these say that nothing is at a path; any other failure may hide a file.
bool IsNoFile(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

bool OpenDirect(const char* path, PendingFile* file) {
  file->direct = true;
  file->stream = fopen(path, "wb");
  if (!file->stream) FailWriting(path, GetLastError());
  return file->stream != nullptr;
}

// The new picture reaches the disk before it takes the place of a good file, so a power
// loss cannot leave an empty file where that one stood.
bool FlushToDisk(FILE* stream) {
  if (fflush(stream) != 0) return false;
  return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) != 0;
}

// Wine's ReplaceFileA fails on a path without a drive ("/shots/a.png"); a full path
// means the same file on every platform.
bool ReplaceWithFullPaths(const char* path, const char* replacement, const char* backup) {
  char fullPath[MAX_PATH], fullReplacement[MAX_PATH], fullBackup[MAX_PATH];
  const DWORD a = GetFullPathNameA(path, MAX_PATH, fullPath, nullptr);
  const DWORD b = GetFullPathNameA(replacement, MAX_PATH, fullReplacement, nullptr);
  const DWORD c = GetFullPathNameA(backup, MAX_PATH, fullBackup, nullptr);
  const bool full = a > 0 && a < MAX_PATH && b > 0 && b < MAX_PATH && c > 0 && c < MAX_PATH;
  return ReplaceFileA(full ? fullPath : path, full ? fullReplacement : replacement, full ? fullBackup : backup,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
}

// The file at the path, opened for its attributes only, which a program that holds it open
// does not refuse; the platform's reason when it cannot be read.
bool ReadIdentity(const char* path, FileIdentity* identity) {
  HANDLE handle = CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool read = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!read) return false;
  identity->volume = info.dwVolumeSerialNumber;
  identity->index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  identity->size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  identity->written =
      (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  return true;
}

bool IsSameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.volume == b.volume && a.index == b.index && a.size == b.size && a.written == b.written;
}

// Kept with the file it is, so that a later capture deletes that file and never another
// that has taken its name since. Not kept when the table is full or the file cannot be read.
void RememberLeftover(const char* backup) {
  for (LeftoverBackup& slot : g_state.leftoverBackups) {
    if (slot.path[0]) continue;
    const DWORD length = GetFullPathNameA(backup, sizeof slot.path, slot.path, nullptr);
    if (length == 0 || length >= sizeof slot.path || !ReadIdentity(slot.path, &slot.file)) slot.path[0] = 0;
    return;
  }
}

// Another program may hold the backup open: then it is tried again at a later capture.
void DeleteBackup(const char* backup) {
  if (!DeleteFileA(backup) && !IsNoFile(GetLastError())) RememberLeftover(backup);
}

// True when nothing of the library's is left at the name: deleted now, gone, or the name
// taken by another file since, which is not the library's to delete.
bool ClearLeftover(const LeftoverBackup& leftover) {
  FileIdentity now;
  if (!ReadIdentity(leftover.path, &now)) return IsNoFile(GetLastError());
  if (!IsSameFile(now, leftover.file)) return true;
  return DeleteFileA(leftover.path) || IsNoFile(GetLastError());
}

// "C:\shots\tvx1.tmp" is in "C:\shots" and in "C:\shots\".
bool IsInFolder(const char* file, const char* folder) {
  const char* name = strrchr(file, '\\');
  size_t length = strlen(folder);
  if (length > 0 && folder[length - 1] == '\\') --length;
  return name && static_cast<size_t>(name - file) == length && _strnicmp(file, folder, length) == 0;
}

// The backups earlier captures left in the folder, tried again.
void ClearLeftoversIn(const char* folder) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(folder, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return;
  for (LeftoverBackup& leftover : g_state.leftoverBackups)
    if (leftover.path[0] && IsInFolder(leftover.path, full) && ClearLeftover(leftover)) leftover.path[0] = 0;
}

// Replaces the file at path, the old one kept under a backup name until the new one stands
// in its place: with a backup name, each failure the platform documents leaves the old file
// where it can be put back. The temporary file is gone afterwards, whatever happened.
bool ReplaceOldFile(PendingFile* file, const char* path) {
  char backup[MAX_PATH];
  if (!GetTempFileNameA(file->folder, "tvx", 0, backup)) {
    FailWriting(path, GetLastError());
    DeleteFileA(file->tempPath);
    return false;
  }
  const bool replaced = ReplaceWithFullPaths(path, file->tempPath, backup);
  const DWORD code = GetLastError();
  if (replaced) {
    DeleteBackup(backup);
    // Wine's ReplaceFileA drops the attributes. Archive is set, as any write sets it, so that
    // backups by the archive bit take the new picture.
    SetFileAttributesA(path, (file->oldAttributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    return true;
  }
  if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // The old file is under the backup name, nothing at the path.
    if (MoveFileExA(backup, path, 0)) {
      Fail(kStatusWriteFailed, "cannot write \"%s\": the new picture could not be moved in place; the old file is back",
           path);
    } else {
      Fail(kStatusWriteFailed, "cannot write \"%s\": the new picture could not be moved in place; the old file is \"%s\"",
           path, backup);
      backup[0] = 0;
    }
  } else if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
    Fail(kStatusWriteFailed, "cannot write \"%s\": the new picture could not be moved in place; the old file is unchanged",
         path);
  } else {
    FailWriting(path, code);
  }
  if (backup[0]) DeleteBackup(backup);
  DeleteFileA(file->tempPath);
  return false;
}

// The attributes of the file at the path, INVALID_FILE_ATTRIBUTES when there is none; false
// (with the reason) when the platform cannot tell, so a file that may be there is left alone.
bool ReadOldAttributes(const char* path, PendingFile* file) {
  file->oldAttributes = GetFileAttributesA(path);
  if (file->oldAttributes != INVALID_FILE_ATTRIBUTES) return true;
  DWORD code = GetLastError();
  if (IsNoFile(code)) return true;
  // A missing folder says so, whatever else is wrong with the name.
  if (GetFileAttributesA(file->folder) == INVALID_FILE_ATTRIBUTES && IsNoFile(GetLastError()))
    code = ERROR_PATH_NOT_FOUND;
  FailWriting(path, code);
  return false;
}

}  // namespace

void FailWriting(const char* path, DWORD code) {
  char what[kErrorTextSize];
  snprintf(what, sizeof what, "cannot write \"%s\"", path);
  FailPlatform(kStatusWriteFailed, what, code);
}

bool OpenPendingFile(const char* path, PendingFile* file) {
  file->stream = nullptr;
  file->direct = false;
  file->oldAttributes = INVALID_FILE_ATTRIBUTES;
  file->folder[0] = 0;
  file->tempPath[0] = 0;
  if (!*path) {
    Fail(kStatusWriteFailed, "cannot write a file with an empty name");
    return false;
  }
  if (IsDirectTarget(path)) return OpenDirect(path, file);
  if (!FolderOf(path, file->folder)) {
    FailWriting(path, ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  if (!ReadOldAttributes(path, file)) return false;
  // Opening a read-only file for writing fails, so replacing one must fail too.
  if (file->oldAttributes != INVALID_FILE_ATTRIBUTES && (file->oldAttributes & FILE_ATTRIBUTE_READONLY)) {
    Fail(kStatusWriteFailed, "cannot write \"%s\": the file is read-only", path);
    return false;
  }
  ClearLeftoversIn(file->folder);
  if (!GetTempFileNameA(file->folder, "tvx", 0, file->tempPath)) {
    DWORD code = GetLastError();
    // A missing folder says so better than "invalid directory", and the same way however
    // many folders are missing.
    if (GetFileAttributesA(file->folder) == INVALID_FILE_ATTRIBUTES) code = ERROR_PATH_NOT_FOUND;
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
  const bool replacing = !file->direct && file->oldAttributes != INVALID_FILE_ATTRIBUTES;
  bool written = !ferror(file->stream) && (!replacing || FlushToDisk(file->stream));
  DWORD code = written ? 0 : GetLastError();
  if (fclose(file->stream) != 0 && written) {
    written = false;
    code = GetLastError();
  }
  file->stream = nullptr;
  if (written && file->direct) return true;
  if (written && replacing) return ReplaceOldFile(file, path);
  if (written && MoveFileExA(file->tempPath, path, MOVEFILE_REPLACE_EXISTING)) return true;
  if (written) code = GetLastError();
  FailWriting(path, code);
  if (!file->direct) DeleteFileA(file->tempPath);
  return false;
}

void DiscardPendingFile(PendingFile* file) {
  if (file->stream) fclose(file->stream);
  file->stream = nullptr;
  if (!file->direct) DeleteFileA(file->tempPath);
}
