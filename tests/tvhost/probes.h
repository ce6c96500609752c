// What the test build of tvhost adds to the shipped program: the lines the library's own
// tests and benchmarks use (tests/tvhost/test_verbs.cpp lists them).
#pragma once

#include "tvhost/host.h"

// What the tests' lines keep between lines.
struct TestHost {
  // Filled by the message-box watcher thread.
  char boxTitle[256];
  char boxText[1024];
  char boxFolder[MAX_PATH];  // where to count temporary files while the box is up
  int boxTemps;
  bool boxAnswer;            // answerbox: Enter typed at the box rather than a posted close
  bool boxOnTop;             // the box is the window at its own centre
  char boxCover[64];         // else the class of the one there
  bool boxAnswered;          // Enter closed it
  bool boxClick;             // answerbox ... click X Y: a click there first, as a user's by mistake
  POINT boxClickAt;
  volatile LONG boxFound;
  HWND backdrop;
  HBITMAP backdropBitmap;
  std::vector<void*> hogged;
  long long gdiMark;
  long long memoryMark;
};

extern TestHost g_test;

// timing.cpp: the lines that time other lines
std::string Repeat(int n, const std::string& text);
std::string Timed(int minimumMs, const std::string& text);
std::string Within(int maximumMs, const std::string& text);
std::string IdleTime(int minimumMs, const std::string& text);

// probes.cpp: windows, files, message boxes, GDI objects, memory
std::string CountWindows(const std::string& className);
std::string WindowRect(const std::string& className);
std::string HostView();
std::string CursorShape();
std::string Attributes(const std::vector<std::string>& words);
std::string SetFullPath(const std::vector<std::string>& words);
std::string WatchForBox(const std::vector<std::string>& words, bool answer);
std::string BoxSeen();
std::string Hog(bool on);
std::string Measure(const std::vector<std::string>& words, long long value, long long* mark);
int CountGdiObjects();
long long CommittedKilobytes();

// host_windows.cpp: the host's own windows for the tests, and messages to the overlay
std::string SendToOverlay(const std::vector<std::string>& words);
std::string InvalidateOverlay(const std::vector<std::string>& words);
std::string Cover(const std::vector<std::string>& words);
std::string TakeFocus(const std::vector<std::string>& words);
std::string HostCapture(const std::vector<std::string>& words);
std::string Typed();
// "color": 32x32, its top-left 16x16 opaque red, the 16x16 right of it blue at half alpha;
// "inverted": monochrome, its top-left 16x16 black, the 16x16 right of it inverting. Hot
// spot 0,0; the rest transparent. Made once.
HCURSOR TestCursor(const std::string& kind);

// window_kinds.cpp: black ones and ones that paint nothing, a child that paints only on the
// screen, and windows made on a thread that then takes no message until ReleaseBlockedThreads.
// A window class whose windows paint black (true), or nothing at all (false).
const char* PlainWindowClass(bool black);
// A window class whose windows paint green on the screen and nothing when asked to print.
const char* ScreenOnlyWindowClass();
// The window, a child of `parent` when it is given.
HWND CreateOnBlockedThread(DWORD exStyle, const char* className, const std::string& title, DWORD style, int x, int y,
                           int w, int h, HWND parent, bool slow);
void ReleaseBlockedThreads();

// other_window.cpp
std::string OtherWindow(const std::vector<std::string>& words);

// scroll_windows.cpp: another program's window that scrolls, and an owner-drawn list box
std::string Scroller(const std::vector<std::string>& words);
std::string ScrollList(const std::vector<std::string>& words);

// clip_holder.cpp: another program holding the clipboard open
std::string ClipHolder(const std::vector<std::string>& words);

// taker.cpp
std::string Taker(const std::vector<std::string>& words);

// overlay_probes.cpp: the host's own windows that take the input from the overlay
std::string HostMessageBox(const std::vector<std::string>& words);
std::string OverlayHolds();
std::string Foreground();
std::string TopAt(const std::vector<std::string>& words);
std::string Activator(const std::vector<std::string>& words, const std::string& rest);

// backdrop.cpp
std::string ShowBackdrop(const std::string& file);
