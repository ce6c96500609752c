// Stands in for platform calls that no real setup makes fail on demand, in the faulty
// test variant. TVFAULT names the fault; without it every call is the real one.
#include <string.h>
#include <windows.h>

namespace {

bool FaultIs(const char* name) {
  char fault[32] = "";
  GetEnvironmentVariableA("TVFAULT", fault, sizeof fault);
  return strcmp(fault, name) == 0;
}

}  // namespace

// As the platform documents them with a backup name: 1176 leaves both files under their
// names; 1177 has moved the old file to the backup name and left the new one where it was.
extern "C" WINBOOL WINAPI FaultyReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags,
                                             LPVOID exclude, LPVOID reserved) {
  if (FaultIs("replace1176")) {
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
  }
  if (FaultIs("replace1177") && backup) {
    MoveFileExA(replaced, backup, MOVEFILE_REPLACE_EXISTING);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
  }
  return ReplaceFileA(replaced, replacement, backup, flags, exclude, reserved);
}

extern "C" WINBOOL WINAPI FaultyFlushFileBuffers(HANDLE file) {
  if (FaultIs("flush")) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return FlushFileBuffers(file);
}

// As for a file whose attributes its ACL keeps from the user: the path itself cannot be read,
// its folder (a path that ends in a slash) can.
extern "C" DWORD WINAPI FaultyGetFileAttributesA(LPCSTR path) {
  const size_t length = strlen(path);
  if (FaultIs("attributes") && length > 0 && path[length - 1] != '/' && path[length - 1] != '\\') {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_FILE_ATTRIBUTES;
  }
  return GetFileAttributesA(path);
}

// As when another program (a viewer, a virus scanner) holds the library's "tvx*.tmp" files
// open: deleting one fails.
extern "C" WINBOOL WINAPI FaultyDeleteFileA(LPCSTR path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  if (FaultIs("heldbackup") && _strnicmp(name, "tvx", 3) == 0) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  return DeleteFileA(path);
}

// As when the process has no room for another thread's stack: "thread" refuses every new
// thread, "secondthread" every second one, so a pool stops after its first thread.
extern "C" HANDLE WINAPI FaultyCreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stack,
                                            LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, LPDWORD id) {
  static LONG s_calls;
  if (FaultIs("thread") || (FaultIs("secondthread") && InterlockedIncrement(&s_calls) % 2 == 0)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return CreateThread(security, stack, start, parameter, flags, id);
}

extern "C" WINBOOL WINAPI FaultyBitBlt(HDC to, int x, int y, int w, int h, HDC from, int x1, int y1, DWORD rop) {
  if (FaultIs("bitblt")) return FALSE;
  return BitBlt(to, x, y, w, h, from, x1, y1, rop);
}

extern "C" HDC WINAPI FaultyCreateCompatibleDC(HDC dc) {
  if (FaultIs("compatibledc")) return nullptr;
  return CreateCompatibleDC(dc);
}

extern "C" HGLOBAL WINAPI FaultyGlobalAlloc(UINT flags, SIZE_T bytes) {
  if (FaultIs("globalalloc")) return nullptr;
  return GlobalAlloc(flags, bytes);
}

extern "C" HGLOBAL WINAPI FaultyGlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags) {
  if (FaultIs("globalrealloc")) return nullptr;
  return GlobalReAlloc(memory, bytes, flags);
}

// As when another thread took the clipboard away between the open and the set; with
// "setclipboardpng", after the DIB was set.
extern "C" HANDLE WINAPI FaultySetClipboardData(UINT format, HANDLE memory) {
  if (FaultIs("setclipboard") || (FaultIs("setclipboardpng") && format != CF_DIB)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  return SetClipboardData(format, memory);
}

namespace {

typedef BOOL(WINAPI* ToPhysicalCall)(HWND, POINT*);
ToPhysicalCall g_toPhysical;

}  // namespace

// Refuses a window's bottom-right corner (in the units the thread reads the window in now)
// and converts the rest: a frame with one corner in each unit.
extern "C" BOOL WINAPI FaultyLogicalToPhysicalPoint(HWND window, POINT* point) {
  RECT r;
  if (FaultIs("tophysical") && GetWindowRect(window, &r) && point->x == r.right && point->y == r.bottom) return FALSE;
  return g_toPhysical(window, point);
}

// The library looks that conversion up at load; the stand-in goes in its place.
extern "C" FARPROC WINAPI FaultyGetProcAddress(HMODULE module, LPCSTR name) {
  const FARPROC call = GetProcAddress(module, name);
  const bool byName = HIWORD(reinterpret_cast<UINT_PTR>(name)) != 0;
  if (!call || !byName || strcmp(name, "LogicalToPhysicalPointForPerMonitorDPI") != 0) return call;
  g_toPhysical = reinterpret_cast<ToPhysicalCall>(reinterpret_cast<void*>(call));
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FaultyLogicalToPhysicalPoint));
}

// As Windows' foreground lock: the foreground is given only to a thread that is handling the
// user's input to it (here, a press of the left button on one of its windows).
extern "C" WINBOOL WINAPI FaultySetForegroundWindow(HWND window) {
  if (FaultIs("foregroundlock") && GetKeyState(VK_LBUTTON) >= 0) return FALSE;
  return SetForegroundWindow(window);
}
