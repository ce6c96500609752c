// Windows that scroll, for SCROLL captures: another program's (TVSCROLLER_EXE, rows coloured
// by their number, with the switches tests/scroller.cpp lists) and a list box of the host's
// own whose items are drawn in the same colours.
#include "tests/tvhost/probes.h"

#include <stdlib.h>

namespace {

const char kListParentClass[] = "TvhostScrollListParent";

PROCESS_INFORMATION g_scroller;
HWND g_listParent;
int g_itemHeight;
int g_runFrom = -1, g_runTo = -1;  // content rows drawn alike

HWND ScrollerWindow() { return FindWindowA("TvScrollerWindow", nullptr); }

// A hung one is ended; one that closed itself has ended already.
std::string StopScroller() {
  if (!g_scroller.hProcess) return "ok";
  if (HWND window = ScrollerWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
  if (!PumpUntil(3000, [] { return WaitForSingleObject(g_scroller.hProcess, 0) == WAIT_OBJECT_0; }))
    TerminateProcess(g_scroller.hProcess, 1);
  WaitForSingleObject(g_scroller.hProcess, 10000);
  CloseHandle(g_scroller.hProcess);
  g_scroller = PROCESS_INFORMATION{};
  return "ok";
}

// Item i's pixel row y is content row i * height + y, coloured as the scroller colours it.
void OnDrawItem(const DRAWITEMSTRUCT* item) {
  if (item->itemID == static_cast<UINT>(-1)) return;
  const int first = static_cast<int>(item->itemID) * g_itemHeight;
  for (int y = item->rcItem.top; y < item->rcItem.bottom; ++y) {
    const int n = first + y - item->rcItem.top;
    const bool run = n >= g_runFrom && n < g_runTo;
    const COLORREF colour = run ? RGB(0xEE, 0xEE, 0xEE) : RGB(n & 255, (n >> 8) & 255, 0x10 + (n >> 16));
    RECT row = {item->rcItem.left, y, item->rcItem.right, y + 1};
    SetBkColor(item->hDC, colour);
    ExtTextOutA(item->hDC, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
  }
}

LRESULT CALLBACK ListParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(g_itemHeight);
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// "scroller NAME X Y W H [NAME=VALUE...]": the program's window there, published as
// testwindow publishes its own; "scroller none" ends it.
std::string Scroller(const std::vector<std::string>& words) {
  if (words.size() == 2 && words[1] == "none") return StopScroller();
  const char* program = getenv("TVSCROLLER_EXE");
  if (words.size() < 6 || !program) return "usage: scroller NAME X Y W H [NAME=VALUE...] | scroller none (TVSCROLLER_EXE set)";
  StopScroller();
  std::string commandLine = std::string("\"") + program + "\"";
  for (size_t i = 2; i < words.size(); ++i) commandLine += " " + words[i];
  HANDLE up = CreateEventA(nullptr, TRUE, FALSE, "tvhost-scroller-up");
  if (!up) return "no event";
  ResetEvent(up);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &g_scroller)) {
    CloseHandle(up);
    return "cannot start (" + std::to_string(GetLastError()) + ")";
  }
  CloseHandle(g_scroller.hThread);
  const bool painted = PumpUntil(60000, [&] { return WaitForSingleObject(up, 0) == WAIT_OBJECT_0; });
  CloseHandle(up);
  if (!painted) return "never painted";
  PublishWindow(words[1], ScrollerWindow());
  return "ok";
}

// "scrolllist NAME X Y W H ITEMS ITEM_HEIGHT [A:B]": an owner-drawn list box of the host's own
// filling a popup there (content rows A .. B-1 alike), its handle in ${NAME}; "scrolllist
// none" takes it away.
std::string ScrollList(const std::vector<std::string>& words) {
  if (g_listParent) DestroyWindow(g_listParent);
  g_listParent = nullptr;
  if (words.size() == 2 && words[1] == "none") return "ok";
  if (words.size() != 8 && words.size() != 9) return "usage: scrolllist NAME X Y W H ITEMS ITEM_HEIGHT [A:B] | scrolllist none";
  g_runFrom = g_runTo = -1;
  if (words.size() == 9) {
    g_runFrom = atoi(words[8].c_str());
    g_runTo = atoi(words[8].c_str() + words[8].find(':') + 1);
  }
  static const bool registered = RegisterWindowClass(kListParentClass, ListParentProc, nullptr);
  if (!registered) return "no class";
  const int w = atoi(words[4].c_str()), h = atoi(words[5].c_str()), items = atoi(words[6].c_str());
  g_itemHeight = atoi(words[7].c_str());
  g_listParent = CreateWindowExA(0, kListParentClass, "scrolllist", WS_POPUP | WS_VISIBLE, atoi(words[2].c_str()),
                                 atoi(words[3].c_str()), w, h, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND list = g_listParent ? CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                                 LBS_NOINTEGRALHEIGHT | LBS_NOSEL,
                                             0, 0, w, h, g_listParent, nullptr, GetModuleHandleA(nullptr), nullptr)
                           : nullptr;
  if (!list) return "cannot make it";
  SendMessageA(list, LB_INITSTORAGE, static_cast<WPARAM>(items), 0);
  for (int i = 0; i < items; ++i) SendMessageA(list, LB_ADDSTRING, 0, i);
  UpdateWindow(g_listParent);
  PumpMessages();
  PublishWindow(words[1], list);
  return "ok";
}
