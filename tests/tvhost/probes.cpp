// What the tests look at: windows, files, message boxes, GDI objects, memory.
#include "tests/tvhost/probes.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

BOOL CALLBACK CountWindow(HWND window, LPARAM param) {
  char name[64];
  std::pair<const char*, int>* search = reinterpret_cast<std::pair<const char*, int>*>(param);
  if (GetClassNameA(window, name, sizeof name) && strcmp(name, search->first) == 0) ++search->second;
  return TRUE;
}

// The library's temporary files ("tvx*.tmp") in a folder; -1 when no folder is given.
int CountTemporaryFiles(const char* folder) {
  if (!*folder) return -1;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(folder) + "\\tvx*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// As a user answers a box: the pointer to its centre and Enter, typed by xdotool. True when
// that closed it within 30 s (generous: under an emulator each program starts slowly).
bool AnswerWithEnter(HWND box) {
  // The box is found as soon as it exists; it is placed and shown a moment later.
  for (int i = 0; i < 3000 && !IsWindowVisible(box); ++i) Sleep(10);
  RECT r;
  GetWindowRect(box, &r);
  const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  HWND top = GetAncestor(WindowFromPoint(centre), GA_ROOT);
  g_test.boxOnTop = top == box;
  if (!GetClassNameA(top, g_test.boxCover, sizeof g_test.boxCover)) g_test.boxCover[0] = 0;
  // Typed once X shows the box (its window mapped), however long that takes.
  char click[64] = "";
  if (g_test.boxClick)
    snprintf(click, sizeof click, "mousemove %ld %ld click 1 ", g_test.boxClickAt.x, g_test.boxClickAt.y);
  char command[460];
  snprintf(command, sizeof command,
           "/bin/sh -c \"timeout 30 xdotool search --sync --onlyvisible --name '^%s$' >/dev/null; "
           "xdotool %smousemove %ld %ld sleep 0.2 key Return\"",
           g_test.boxTitle, click, centre.x, centre.y);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  for (int i = 0; i < 3000; ++i) {
    if (!IsWindow(box)) return true;
    Sleep(10);
  }
  return false;
}

DWORD WINAPI WatchThread(void*) {
  for (int i = 0; i < 3000; ++i) {
    if (HWND box = FindWindowA(nullptr, g_test.boxTitle)) {
      HWND text = FindWindowExA(box, nullptr, "Static", nullptr);
      // The icon is a Static too: take the first one that holds text.
      while (text && GetWindowTextLengthA(text) == 0) text = FindWindowExA(box, text, "Static", nullptr);
      if (text) GetWindowTextA(text, g_test.boxText, sizeof g_test.boxText);
      g_test.boxTemps = CountTemporaryFiles(g_test.boxFolder);
      g_test.boxAnswered = g_test.boxAnswer && AnswerWithEnter(box);
      InterlockedExchange(&g_test.boxFound, 1);
      // Closed for the script's sake whatever happened, so a test cannot hang on it.
      if (!g_test.boxAnswered) PostMessageA(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(10);
  }
  return 0;
}

}  // namespace

// "windowrect CLASS": where the first top-level window of that class lies, left|top|right|bottom
// with right and bottom exclusive.
std::string WindowRect(const std::string& className) {
  HWND window = FindWindowA(className.c_str(), nullptr);
  RECT r;
  if (!window || !GetWindowRect(window, &r)) return "none";
  return std::to_string(r.left) + "|" + std::to_string(r.top) + "|" + std::to_string(r.right) + "|" +
         std::to_string(r.bottom);
}

// "cursor shape": which of the system's pointers the thread shows.
std::string CursorShape() {
  const struct {
    LPCSTR id;
    const char* name;
  } kShapes[] = {{IDC_ARROW, "arrow"},       {IDC_CROSS, "cross"},       {IDC_SIZEALL, "sizeall"},
                 {IDC_SIZENWSE, "sizenwse"}, {IDC_SIZENESW, "sizenesw"}, {IDC_SIZEWE, "sizewe"},
                 {IDC_SIZENS, "sizens"}};
  HCURSOR cursor = GetCursor();
  if (!cursor) return "none";
  for (const auto& shape : kShapes)
    if (LoadCursorA(nullptr, shape.id) == cursor) return shape.name;
  return "other";
}

// "hostview": the screen and the pointer in the host's own units, as its code sees them.
std::string HostView() {
  POINT p = {};
  GetCursorPos(&p);
  return std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)) +
         " pointer " + std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string CountWindows(const std::string& className) {
  std::pair<const char*, int> search(className.c_str(), 0);
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&search));
  return std::to_string(search.second);
}

// "attrib PATH" gives the letters of the file's attributes (R, H, S, A); "attrib PATH LETTERS"
// sets exactly those first.
std::string Attributes(const std::vector<std::string>& words) {
  const char kLetters[] = "RHSA";
  const DWORD kBits[] = {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                         FILE_ATTRIBUTE_ARCHIVE};
  if (words.size() > 2) {
    DWORD set = 0;
    for (int i = 0; i < 4; ++i)
      if (words[2].find(kLetters[i]) != std::string::npos) set |= kBits[i];
    if (!SetFileAttributesA(words[1].c_str(), set ? set : FILE_ATTRIBUTE_NORMAL))
      return "cannot set (" + std::to_string(GetLastError()) + ")";
  }
  const DWORD attributes = GetFileAttributesA(words[1].c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "none";
  std::string letters;
  for (int i = 0; i < 4; ++i)
    if (attributes & kBits[i]) letters += kLetters[i];
  return letters.empty() ? "-" : letters;
}

// "fullpath NAME PATH": sets the environment variable NAME to the platform's full path of
// PATH, in backslashes, for a path under "\\?\", where a slash is no separator.
std::string SetFullPath(const std::vector<std::string>& words) {
  if (words.size() != 3) return "usage: fullpath NAME PATH";
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(words[2].c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return "cannot (" + std::to_string(GetLastError()) + ")";
  // In the process's environment, as "env" sets it, and in the C runtime's copy, which ${NAME} reads.
  if (!SetEnvironmentVariableA(words[1].c_str(), full) || _putenv((words[1] + "=" + full).c_str()) != 0)
    return "cannot set";
  return "ok";
}

// "closebox TITLE [DIR]": a thread watches for the box, reads and closes it. "answerbox TITLE":
// the same, but the box is answered with Enter at its centre, as a user would; "answerbox
// TITLE click X Y" clicks at X,Y first.
std::string WatchForBox(const std::vector<std::string>& words, bool answer) {
  g_test.boxAnswer = answer;
  g_test.boxClick = answer && words.size() == 5 && words[2] == "click";
  if (g_test.boxClick) g_test.boxClickAt = POINT{atol(words[3].c_str()), atol(words[4].c_str())};
  g_test.boxOnTop = g_test.boxAnswered = false;
  snprintf(g_test.boxTitle, sizeof g_test.boxTitle, "%s", words.size() > 1 ? words[1].c_str() : "");
  snprintf(g_test.boxFolder, sizeof g_test.boxFolder, "%s", words.size() > 2 ? words[2].c_str() : "");
  g_test.boxText[0] = 0;
  InterlockedExchange(&g_test.boxFound, 0);
  HANDLE thread = CreateThread(nullptr, 0, WatchThread, nullptr, 0, nullptr);
  if (thread) CloseHandle(thread);
  return thread ? "ok" : "cannot start watcher";
}

std::string BoxSeen() {
  // An answered box closes before the watcher has looked at the result.
  for (int i = 0; g_test.boxAnswer && !g_test.boxFound && i < 6000; ++i) Sleep(10);
  if (!g_test.boxFound) return "none";
  if (g_test.boxAnswer)
    return Quote(g_test.boxText) + (g_test.boxOnTop ? " on top" : " hidden under " + std::string(g_test.boxCover)) +
           (g_test.boxAnswered ? ", closed by Enter" : ", not closed by Enter");
  if (g_test.boxTemps < 0) return Quote(g_test.boxText);
  return Quote(g_test.boxText) + " with " + std::to_string(g_test.boxTemps) + " temporary files";
}

// Live GDI objects: Wine has no GetGuiResources, but answers GetObjectType for every handle
// value, and GDI handles have a zero upper word.
int CountGdiObjects() {
  int count = 0;
  for (uintptr_t h = 1; h <= 0xFFFF; ++h)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) ++count;
  return count;
}

// Private memory the process has committed, from its own address space. Unlike the
// process's memory counters this leaves out what an emulator running the process keeps for
// itself, such as its cache of translated code.
long long CommittedKilobytes() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  long long bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = static_cast<const char*>(system.lpMinimumApplicationAddress);
       at < static_cast<const char*>(system.lpMaximumApplicationAddress) && VirtualQuery(at, &region, sizeof region);
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
  }
  return bytes / 1024;
}

// Reserves every free stretch of the address space of 1 MB or more, so that the DLL's next
// large allocation fails; "hog off" gives it all back.
std::string Hog(bool on) {
  for (void* block : g_test.hogged) VirtualFree(block, 0, MEM_RELEASE);
  g_test.hogged.clear();
  if (!on) return "ok";
  for (SIZE_T size = SIZE_T(1) << 30; size >= (SIZE_T(1) << 20); size /= 2)
    while (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) g_test.hogged.push_back(block);
  return "ok";
}

// "mark" remembers the figure; "growth" gives the change since the mark, with a limit
// "within LIMIT" when it is no larger, and with "over LIMIT" "over LIMIT" when it is larger.
std::string Measure(const std::vector<std::string>& words, long long value, long long* mark) {
  if (words.size() > 1 && words[1] == "mark") *mark = value;
  if (words.size() < 2 || words[1] != "growth") return std::to_string(value);
  const long long growth = value - *mark;
  if (words.size() > 3 && words[2] == "over" && growth > atoll(words[3].c_str())) return "over " + words[3];
  if (words.size() == 3 && growth <= atoll(words[2].c_str())) return "within " + words[2];
  return std::to_string(growth);
}
