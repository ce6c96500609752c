// tvhost: plays the interpreter's part for tarvex.dll. Loads the DLL, calls Init with its
// own event callback, then runs a script of one call per line and prints each result.
// The line format is described in the README ("The host program").
#include <windows.h>

#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

typedef void(__stdcall* EventCallback)(const char*);
typedef const char*(__stdcall* InitProc)(uint32_t, EventCallback, uint32_t, int32_t*, int32_t*);
typedef int32_t(__stdcall* CommandProcType)(char*);
typedef char*(__stdcall* FuncProcType)(char*);
typedef int32_t(__stdcall* StatProcType)();

const size_t kMinBlockSize = 260;

struct Handler {
  std::string event;
  std::string line;
};

struct Host {
  std::string dllPath;
  HMODULE dll;
  InitProc init;
  CommandProcType commandProc;
  FuncProcType funcProc;
  StatProcType statProc;
  std::vector<Handler> handlers;
  std::vector<char> lastBlock;
  std::string eventsSeen;  // since the last "events" line
  int eventCount;
  int depth;
  int mismatches;
  int lineNumber;
  // Filled by the message-box watcher thread.
  char boxTitle[256];
  char boxText[1024];
  char boxFolder[MAX_PATH];  // where to count temporary files while the box is up
  int boxTemps;
  volatile LONG boxFound;
  HWND backdrop;
  HBITMAP backdropBitmap;
  std::vector<void*> hogged;
  long long gdiMark;
  long long memoryMark;
};

Host g_host;

std::string Escape(const char* text, size_t length) {
  std::string out;
  char hex[8];
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string Quote(const char* text) { return "\"" + Escape(text, strlen(text)) + "\""; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits a line into words: blanks separate, "..." quotes with \\ \" \0 \n \t \xHH escapes.
// A bare "=>" ends the words; what follows it is the expected result.
struct Words {
  std::vector<std::string> words;
  std::vector<size_t> ends;  // offset in the line just past each word
  std::string expected;
  bool hasExpected;
};

void SplitWords(const std::string& line, Words* out) {
  std::vector<std::string>* words = &out->words;
  std::string* expected = &out->expected;
  bool* hasExpected = &out->hasExpected;
  *hasExpected = false;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line.compare(i, 2, "=>") == 0 && (i + 2 == line.size() || line[i + 2] == ' ')) {
      *hasExpected = true;
      size_t b = i + 2, e = line.size();
      while (b < e && line[b] == ' ') ++b;
      while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\r')) --e;
      *expected = line.substr(b, e - b);
      return;
    }
    std::string word;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
          word += line[i];
          continue;
        }
        const char c = line[++i];
        if (c == '0') word += '\0';
        else if (c == 'n') word += '\n';
        else if (c == 't') word += '\t';
        else if (c == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
                 HexDigit(line[i + 2]) >= 0) {
          word += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
          i += 2;
        } else word += c;
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words->push_back(word);
    out->ends.push_back(i);
  }
}

// The interpreter's block: each text and its NUL, then one more NUL.
std::vector<char> MakeBlock(const std::vector<std::string>& args, size_t first) {
  std::vector<char> block;
  for (size_t i = first; i < args.size(); ++i) {
    block.insert(block.end(), args[i].begin(), args[i].end());
    block.push_back(0);
  }
  block.push_back(0);
  return block;
}

// Exactly the given bytes, padded with NULs so the DLL's 260-byte read stays inside.
std::vector<char> PadBlock(std::vector<char> block) {
  if (block.size() < kMinBlockSize) block.resize(kMinBlockSize, 0);
  return block;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Runs the message loop until `until` says stop or `ms` pass; polls every few milliseconds.
template <typename Stop>
bool PumpUntil(DWORD ms, Stop until) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpMessages();
    if (until()) return true;
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed < 5 ? ms - elapsed : 5, QS_ALLINPUT);
  }
}

std::string RunLine(const std::string& line);
std::string RunWords(const Words& parsed, const std::string& line);

void __stdcall OnEvent(const char* name) {
  printf("%*sevent %s\n", 2 * g_host.depth, "", Quote(name).c_str());
  fflush(stdout);
  ++g_host.eventCount;
  g_host.eventsSeen += (g_host.eventsSeen.empty() ? "" : " ") + Quote(name);
  ++g_host.depth;
  for (size_t i = 0; i < g_host.handlers.size(); ++i)
    if (g_host.handlers[i].event == name) RunLine(g_host.handlers[i].line);
  --g_host.depth;
}

std::string CallInit(EventCallback callback) {
  int32_t slots = -1, size = -1;
  const char* name = g_host.init(0, callback, 0, &slots, &size);
  char text[64];
  snprintf(text, sizeof text, " %d %d", static_cast<int>(slots), static_cast<int>(size));
  return (name ? Quote(name) : std::string("<null>")) + text;
}

template <typename F>
F Export(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(g_host.dll, name)));
}

bool LoadDll() {
  g_host.dll = LoadLibraryA(g_host.dllPath.c_str());
  if (!g_host.dll) return false;
  g_host.init = Export<InitProc>("Init");
  g_host.commandProc = Export<CommandProcType>("CommandProc");
  g_host.funcProc = Export<FuncProcType>("FuncProc");
  g_host.statProc = Export<StatProcType>("StatProc");
  return g_host.init && g_host.commandProc && g_host.funcProc && g_host.statProc;
}

std::string CallCommand(std::vector<char> block) {
  g_host.lastBlock = block;
  const int32_t result = g_host.commandProc(g_host.lastBlock.data());
  return std::to_string(result);
}

std::string CallFunction(std::vector<char> block) {
  g_host.lastBlock = block;
  const char* text = g_host.funcProc(g_host.lastBlock.data());
  const int32_t status = g_host.statProc();
  // Later lines can pass the text on as ${TVRESULT}.
  _putenv(("TVRESULT=" + std::string(text ? text : "")).c_str());
  return (text ? Quote(text) : std::string("<null>")) + " " + std::to_string(status);
}

// Wine starts a Linux program without a process handle to wait on, so the program
// leaves its exit code in a marker file that the loop polls for (Z: is the Unix root).
std::string RunProgram(const std::vector<std::string>& words) {
  static int runs = 0;
  char marker[128];
  snprintf(marker, sizeof marker, "/tmp/tvhost-run-%lu-%d", GetCurrentProcessId(), ++runs);
  // Each word single-quoted for sh; the whole one Windows argument, its quotes escaped.
  std::string script;
  for (size_t i = 1; i < words.size(); ++i) {
    script += '\'';
    for (char c : words[i]) script += c == '\'' ? std::string("'\\''") : std::string(1, c);
    script += "' ";
  }
  script += std::string("; echo $? > ") + marker + ".tmp && mv " + marker + ".tmp " + marker;
  std::string commandLine = "/bin/sh -c \"";
  for (char c : script) commandLine += c == '"' ? std::string("\\\"") : std::string(1, c);
  commandLine += '"';
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return "cannot start (" + std::to_string(GetLastError()) + ")";
  const std::string windowsMarker = std::string("Z:") + marker;
  const bool ended = PumpUntil(120000, [&] {
    return GetFileAttributesA(windowsMarker.c_str()) != INVALID_FILE_ATTRIBUTES;
  });
  if (!ended) return "no exit after 120 s";
  char code[32] = "?";
  if (FILE* f = fopen(windowsMarker.c_str(), "r")) {
    if (!fgets(code, sizeof code, f)) strcpy(code, "?");
    fclose(f);
  }
  DeleteFileA(windowsMarker.c_str());
  code[strcspn(code, "\r\n")] = 0;
  return code;
}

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

DWORD WINAPI WatchForBox(void*) {
  for (int i = 0; i < 3000; ++i) {
    if (HWND box = FindWindowA(nullptr, g_host.boxTitle)) {
      HWND text = FindWindowExA(box, nullptr, "Static", nullptr);
      // The icon is a Static too: take the first one that holds text.
      while (text && GetWindowTextLengthA(text) == 0) text = FindWindowExA(box, text, "Static", nullptr);
      if (text) GetWindowTextA(text, g_host.boxText, sizeof g_host.boxText);
      g_host.boxTemps = CountTemporaryFiles(g_host.boxFolder);
      InterlockedExchange(&g_host.boxFound, 1);
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(10);
  }
  return 0;
}

// A plain window under everything else showing a picture, so tests know what the screen holds.
LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, g_host.backdropBitmap);
  BitBlt(dc, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  EndPaint(window, &ps);
  return 0;
}

std::string ShowBackdrop(const std::string& file) {
  if (g_host.backdropBitmap) DeleteObject(g_host.backdropBitmap);
  g_host.backdropBitmap = nullptr;
  if (file == "none") {
    if (g_host.backdrop) DestroyWindow(g_host.backdrop);
    g_host.backdrop = nullptr;
    return "ok";
  }
  g_host.backdropBitmap =
      static_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!g_host.backdropBitmap) return "cannot load (" + std::to_string(GetLastError()) + ")";
  if (!g_host.backdrop) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BackdropProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TvhostBackdrop";
    RegisterClassA(&wc);
    g_host.backdrop = CreateWindowExA(0, wc.lpszClassName, "backdrop", WS_POPUP | WS_VISIBLE, 0, 0,
                                      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                      nullptr, nullptr, wc.hInstance, nullptr);
  }
  InvalidateRect(g_host.backdrop, nullptr, FALSE);
  UpdateWindow(g_host.backdrop);
  return g_host.backdrop ? "ok" : "cannot create window";
}

// Runs lines (separated by " ;; ") n times without printing them; gives the median and
// fastest time per round.
std::string Repeat(int n, const std::string& text) {
  std::vector<std::string> lines;
  std::vector<Words> parsed;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(" ;; ", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    parsed.push_back(Words{});
    SplitWords(lines.back(), &parsed.back());
    if (parsed.back().words.empty()) return "usage: repeat N LINE [;; LINE]...";
    start = end + 4;
  }
  if (n < 1) return "usage: repeat N LINE [;; LINE]...";
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  std::string last;
  for (int i = 0; i < n; ++i) {
    QueryPerformanceCounter(&before);
    for (size_t k = 0; k < lines.size(); ++k) last = RunWords(parsed[k], lines[k]);
    QueryPerformanceCounter(&after);
    ms.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  std::sort(ms.begin(), ms.end());
  char summary[160];
  snprintf(summary, sizeof summary, "%d runs, median %.2f ms, fastest %.2f ms, last result %s", n,
           ms[ms.size() / 2], ms[0], last.c_str());
  return summary;
}

// Live GDI objects: Wine has no GetGuiResources, but answers GetObjectType for every handle
// value, and GDI handles have a zero upper word.
int CountGdiObjects() {
  int count = 0;
  for (uintptr_t h = 1; h <= 0xFFFF; ++h)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) ++count;
  return count;
}

// Anonymous memory the process has written (Wine reports PrivateUsage as 0).
long long PagefileKilobytes() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<long long>(counters.PagefileUsage / 1024);
}

// Reserves every free stretch of the address space of 1 MB or more, so that the DLL's next
// large allocation fails; "hog off" gives it all back.
std::string Hog(bool on) {
  for (void* block : g_host.hogged) VirtualFree(block, 0, MEM_RELEASE);
  g_host.hogged.clear();
  if (!on) return "ok";
  for (SIZE_T size = SIZE_T(1) << 30; size >= (SIZE_T(1) << 20); size /= 2)
    while (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) g_host.hogged.push_back(block);
  return "ok";
}

// "mark" remembers the figure; "growth" gives the change since the mark, and with a limit
// "within LIMIT" when it is no larger.
std::string Measure(const std::vector<std::string>& words, long long value, long long* mark) {
  if (words.size() > 1 && words[1] == "mark") *mark = value;
  if (words.size() < 2 || words[1] != "growth") return std::to_string(value);
  const long long growth = value - *mark;
  if (words.size() > 2 && growth <= atoll(words[2].c_str())) return "within " + words[2];
  return std::to_string(growth);
}

std::string RunWords(const Words& parsed, const std::string& line) {
  const std::vector<std::string>& words = parsed.words;
  const std::string& verb = words[0];
  if (verb == "cmd") return CallCommand(PadBlock(MakeBlock(words, 1)));
  if (verb == "fn") return CallFunction(PadBlock(MakeBlock(words, 1)));
  if (verb == "rawcmd" || verb == "rawfn") {
    if (words.size() != 2) return "usage: " + verb + " \"bytes\"";
    std::vector<char> block = PadBlock(std::vector<char>(words[1].begin(), words[1].end()));
    return verb == "rawcmd" ? CallCommand(block) : CallFunction(block);
  }
  if (verb == "block") {
    size_t n = g_host.lastBlock.size() < kMinBlockSize ? g_host.lastBlock.size() : kMinBlockSize;
    while (n > 0 && g_host.lastBlock[n - 1] == 0) --n;
    return "\"" + Escape(g_host.lastBlock.data(), n) + "\"";
  }
  if (verb == "events") {
    const std::string seen = g_host.eventsSeen.empty() ? "none" : g_host.eventsSeen;
    g_host.eventsSeen.clear();
    return seen;
  }
  if (verb == "status") return std::to_string(g_host.statProc());
  if (verb == "init") return CallInit(words.size() > 1 && words[1] == "null" ? nullptr : OnEvent);
  if (verb == "reload") {
    FreeLibrary(g_host.dll);
    if (!LoadDll()) return "cannot load";
    return CallInit(OnEvent);
  }
  if (verb == "on") {
    if (words.size() < 2) return "usage: on EVENT LINE";
    // The handler line is the raw rest, its own "=> expected" included.
    const size_t start = line.find_first_not_of(' ', parsed.ends[1]);
    g_host.handlers.push_back(Handler{words[1], start == std::string::npos ? "" : line.substr(start)});
    return "ok";
  }
  if (verb == "wait") {
    const int before = g_host.eventCount;
    const DWORD ms = static_cast<DWORD>(atof(words.size() > 1 ? words[1].c_str() : "1") * 1000);
    return PumpUntil(ms, [&] { return g_host.eventCount != before; }) ? "event" : "timeout";
  }
  if (verb == "pump") {
    PumpUntil(static_cast<DWORD>(atoi(words.size() > 1 ? words[1].c_str() : "0")), [] { return false; });
    return "ok";
  }
  if (verb == "run") return words.size() > 1 ? RunProgram(words) : "usage: run PROGRAM ARGS";
  if (verb == "windows") {
    std::pair<const char*, int> search(words.size() > 1 ? words[1].c_str() : "", 0);
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&search));
    return std::to_string(search.second);
  }
  if (verb == "cursor") {
    if (words.size() > 1 && words[1] == "arrow") SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return GetCursor() ? "set" : "none";
  }
  if (verb == "closebox") {
    snprintf(g_host.boxTitle, sizeof g_host.boxTitle, "%s", words.size() > 1 ? words[1].c_str() : "");
    snprintf(g_host.boxFolder, sizeof g_host.boxFolder, "%s", words.size() > 2 ? words[2].c_str() : "");
    g_host.boxText[0] = 0;
    InterlockedExchange(&g_host.boxFound, 0);
    HANDLE thread = CreateThread(nullptr, 0, WatchForBox, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
    return thread ? "ok" : "cannot start watcher";
  }
  if (verb == "repeat") return words.size() > 2 ? Repeat(atoi(words[1].c_str()), line.substr(parsed.ends[1])) : "usage: repeat N LINE";
  if (verb == "hog") return Hog(words.size() > 1 && words[1] == "on");
  if (verb == "gdi") return Measure(words, CountGdiObjects(), &g_host.gdiMark);
  if (verb == "memory") return Measure(words, PagefileKilobytes(), &g_host.memoryMark);
  if (verb == "backdrop") return words.size() == 2 ? ShowBackdrop(words[1]) : "usage: backdrop FILE.bmp|none";
  if (verb == "box") {
    if (!g_host.boxFound) return "none";
    if (g_host.boxTemps < 0) return Quote(g_host.boxText);
    return Quote(g_host.boxText) + " with " + std::to_string(g_host.boxTemps) + " temporary files";
  }
  if (verb == "attrib") return words.size() > 1 ? Attributes(words) : "usage: attrib PATH [LETTERS]";
  return "unknown line";
}

// Replaces each ${NAME} with that environment variable's value.
std::string ExpandVariables(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    const size_t close = line.compare(i, 2, "${") == 0 ? line.find('}', i + 2) : std::string::npos;
    if (close == std::string::npos) {
      out += line[i];
      continue;
    }
    const char* value = getenv(line.substr(i + 2, close - i - 2).c_str());
    out += value ? value : "";
    i = close;
  }
  return out;
}

// Runs one line; prints it with its result and checks the result against "=> expected".
std::string RunLine(const std::string& rawLine) {
  const std::string line = ExpandVariables(rawLine);
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // Comments go to the output too, so a log reads like its script.
  if (line[first] == '#') {
    printf("%*s%s\n", 2 * g_host.depth, "", line.c_str() + first);
    return "";
  }
  Words parsed = {};
  SplitWords(line, &parsed);
  if (parsed.words.empty()) return "";
  const bool isHandler = parsed.words[0] == "on";
  const bool check = parsed.hasExpected && !isHandler;
  std::string shown = check ? line.substr(0, line.find(" =>")) : line;
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\r')) shown.pop_back();
  const int depth = g_host.depth;
  const std::string result = RunWords(parsed, line);
  printf("%*s%s -> %s\n", 2 * depth, "", shown.c_str(), result.c_str());
  if (check && result != parsed.expected) {
    printf("MISMATCH at line %d: want %s\n", g_host.lineNumber, parsed.expected.c_str());
    ++g_host.mismatches;
  }
  fflush(stdout);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  bool callInit = true;
  if (arg < argc && strcmp(argv[arg], "--no-init") == 0) {
    callInit = false;
    ++arg;
  }
  if (arg >= argc) {
    fprintf(stderr, "usage: tvhost [--no-init] DLL [SCRIPT]\n");
    return 2;
  }
  g_host.dllPath = argv[arg++];
  FILE* script = arg < argc ? fopen(argv[arg], "r") : stdin;
  if (!script) {
    fprintf(stderr, "tvhost: cannot open %s\n", argv[arg]);
    return 2;
  }
  if (!LoadDll()) {
    fprintf(stderr, "tvhost: cannot load %s (%lu)\n", g_host.dllPath.c_str(), GetLastError());
    return 2;
  }
  if (callInit) {
    printf("init -> %s\n", CallInit(OnEvent).c_str());
    fflush(stdout);
  }
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, script)) {
    ++g_host.lineNumber;
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    RunLine(line);
  }
  if (script != stdin) fclose(script);
  FreeLibrary(g_host.dll);
  if (g_host.mismatches) printf("%d MISMATCH(ES)\n", g_host.mismatches);
  return g_host.mismatches ? 1 : 0;
}
