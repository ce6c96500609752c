// The one module-wide record of the library's state, and the types its parts share.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#define TARVEX_STDCALL __stdcall
typedef HINSTANCE ModuleHandle;
typedef HWND WindowHandle;
typedef HCURSOR CursorHandle;
typedef HBITMAP BitmapHandle;
#else
// Native builds (fuzzing, sanitizers) compile only the code that never touches these.
#define TARVEX_STDCALL
typedef void* ModuleHandle;
typedef void* WindowHandle;
typedef void* CursorHandle;
typedef void* BitmapHandle;
#endif

typedef void(TARVEX_STDCALL* HostEventCallback)(const char* eventName);

enum { kArgSlotCount = 10, kArgSlotSize = 260, kResultBufferSize = 260, kErrorTextSize = 768 };

// Numbers the entry points report (the StatusWord and CommandProc's results).
enum StatusNumber {
  kStatusOk = 0,
  kStatusUnknownCommand = 1,
  kStatusMissingArgument = 2,
  kStatusUnknownFunction = 7,
  kStatusMissingFunction = 11,
  kStatusBadValue = 14,
  kStatusNoSnapshot = 9000,
  kStatusNoMemory = 9001,
  kStatusWriteFailed = 9002,
  kStatusGrabFailed = -1,
};

struct Point32 {
  int32_t x, y;
};

struct Rect32 {
  int32_t left, top, right, bottom;
};

struct SelectionRecord {
  Point32 start, end;
  Rect32 rect;
  int32_t width, height;
};

struct OverlaySettings {
  int32_t osd;          // 1: size label drawn
  int32_t backgrnd;     // 0 opaque, 1 transparent
  uint32_t backColor;   // 0x00BBGGRR
  uint32_t textColor;   // 0x00BBGGRR
  char* text;           // caption, or null
  char* doneEvent;      // null: no event
  char* cancelEvent;    // null: no event
  int32_t cancelKey;    // virtual-key code
};

struct ArgSlot {
  bool absent;
  char text[kArgSlotSize];
};

struct ExtensionState {
  // host/: load, Init, CommandProc, FuncProc
  ModuleHandle moduleInstance;
  char* resultBuffer;
  size_t resultCapacity;  // grows past 260 only for a long RECT text
  char* fieldSeparator;
  HostEventCallback hostEventCallback;
  int32_t statusWord;
  char errorText[kErrorTextSize];  // why the latest command failed; written by its handler
  // host/args: SplitArgs, NextArg
  ArgSlot argSlots[kArgSlotCount];
  int32_t argCursor;
  // overlay/settings: SET and the load defaults
  OverlaySettings settings;
  // overlay/selection_mode: INIT, UNINIT
  WindowHandle overlayWindow;
  CursorHandle savedCursor;
  BitmapHandle snapshot;
  // overlay/overlay_window: the drag
  SelectionRecord selection;
  bool dragging;
  Rect32 lastDrawnRect;
};

extern ExtensionState g_state;
