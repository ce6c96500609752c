// Another program that holds the clipboard open: "clipholder MS [nowindow]" opens it with a
// window of its own (or with none), says so through the event "tvhost-clipboard-held", keeps
// it open for MS ms and closes it.
#include <stdlib.h>
#include <string.h>
#include <windows.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const bool windowless = argc > 2 && strcmp(argv[2], "nowindow") == 0;
  HWND window = windowless ? nullptr
                           : CreateWindowExA(0, "STATIC", "clipholder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                             nullptr);
  if (!windowless && !window) return 1;
  // Someone else (Wine's own clipboard thread) may have it for a moment.
  int tries = 0;
  while (!OpenClipboard(window)) {
    if (++tries == 500) return 1;
    Sleep(10);
  }
  HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, "tvhost-clipboard-held");
  if (held) {
    SetEvent(held);
    CloseHandle(held);
  }
  Sleep(static_cast<DWORD>(atoi(argv[1])));
  CloseClipboard();
  if (window) DestroyWindow(window);
  return 0;
}
