#include "capture/clipboard_copy.h"

#include <stdio.h>
#include <string.h>

#include "capture/capture_grab.h"
#include "capture/clipboard_formats.h"
#include "capture/scroll_capture.h"
#include "script/error_text.h"
#include "script/platform_error.h"

namespace {

// Another program may hold the clipboard open for a moment (a clipboard manager reading
// what was just put there); a second is as long as a script should be kept waiting.
const DWORD kRetryMs = 50;
const DWORD kPatienceMs = 1000;

typedef decltype(&QueryFullProcessImageNameA) ImageNameCall;

bool OpenWithRetries(HWND owner, DWORD* code) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (OpenClipboard(owner)) return true;
    *code = GetLastError();
    if (GetTickCount() - start >= kPatienceMs) return false;
    Sleep(kRetryMs);
  }
}

// The file name of the program that runs the process; false where the platform does not say.
bool ProgramName(DWORD process, char (&name)[MAX_PATH]) {
  // Windows Vista and later; kernel32 is always loaded.
  const ImageNameCall imageName = reinterpret_cast<ImageNameCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
  if (!imageName) return false;
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (!handle) return false;
  char path[MAX_PATH];
  DWORD size = sizeof path;
  const bool named = imageName(handle, 0, path, &size) != 0;
  CloseHandle(handle);
  if (!named) return false;
  const char* last = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') last = c + 1;
  snprintf(name, sizeof name, "%s", last);
  return true;
}

int32_t FailOpening(DWORD code) {
  DWORD process = 0;
  if (HWND holder = GetOpenClipboardWindow()) GetWindowThreadProcessId(holder, &process);
  char name[MAX_PATH];
  if (process && ProgramName(process, name))
    return Fail(kStatusClipboardFailed, "cannot open the clipboard: \"%s\" (process %lu) holds it open", name,
                process);
  if (process) return Fail(kStatusClipboardFailed, "cannot open the clipboard: process %lu holds it open", process);
  return FailPlatform(kStatusClipboardFailed, "cannot open the clipboard", code);
}

// Hands a format to the clipboard, which owns it from then on.
bool Put(UINT format, HGLOBAL* memory) {
  if (!format || !SetClipboardData(format, *memory)) return false;
  *memory = nullptr;
  return true;
}

// Both formats at once, rendered now: the library may be unloaded before anyone pastes.
int32_t PutOnClipboard(HWND owner, ClipboardFormats* formats) {
  DWORD code = 0;
  if (!OpenWithRetries(owner, &code)) return FailOpening(code);
  int32_t result = kStatusOk;
  if (!EmptyClipboard())
    result = FailPlatform(kStatusClipboardFailed, "cannot empty the clipboard", GetLastError());
  else if (!Put(CF_DIB, &formats->dib) || !Put(RegisterClipboardFormatA("PNG"), &formats->png))
    result = FailPlatform(kStatusClipboardFailed, "cannot put the picture on the clipboard", GetLastError());
  CloseClipboard();
  return result;
}

// The overlay while it is up; else a message-only window of the call's own.
int32_t PutWithOwner(ClipboardFormats* formats) {
  if (g_state.overlayWindow) return PutOnClipboard(g_state.overlayWindow, formats);
  HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, g_state.moduleInstance, nullptr);
  if (!owner) return FailPlatform(kStatusClipboardFailed, "cannot make the clipboard's owner window", GetLastError());
  const int32_t result = PutOnClipboard(owner, formats);
  DestroyWindow(owner);
  return result;
}

}  // namespace

int32_t CopyToClipboard(const CaptureSource& source) {
  int32_t result = kStatusOk;
  ClipboardFormats formats;
  if (source.kind == kSourceScroll) {
    StripPicture picture;
    result = CaptureScrolled(source.window, INT32_MAX, &picture);
    if (result != kStatusOk && result != kStatusScrollStopped) return result;
    const int32_t made = MakePictureFormats(StripsAsPicture(picture), &formats);
    FreeStrips(&picture);
    const int32_t put = made == kStatusOk ? PutWithOwner(&formats) : made;
    FreeClipboardFormats(&formats);
    return put == kStatusOk ? result : put;
  }
  HBITMAP bitmap = GrabCapture(source, &result);
  if (!bitmap) return result;
  result = MakeClipboardFormats(bitmap, &formats);
  if (result == kStatusOk) result = PutWithOwner(&formats);
  FreeClipboardFormats(&formats);
  return result;
}
