// Another program that holds the clipboard open: clipholder MS opens it with a window of
// its own, keeps it open for MS ms and closes it.
#include <stdlib.h>
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HWND window = CreateWindowExA(0, "STATIC", "clipholder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!window || !OpenClipboard(window)) return 1;
  Sleep(static_cast<DWORD>(atoi(argv[1])));
  CloseClipboard();
  DestroyWindow(window);
  return 0;
}
