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
typedef HDC DeviceContext;
typedef HGDIOBJ GdiObject;
typedef HFONT FontHandle;
typedef HHOOK HookHandle;
typedef HMONITOR MonitorHandle;
#else
// Native builds (fuzzing, sanitizers) compile only the code that never touches these.
#define TARVEX_STDCALL
typedef void* ModuleHandle;
typedef void* WindowHandle;
typedef void* CursorHandle;
typedef void* BitmapHandle;
typedef void* DeviceContext;
typedef void* GdiObject;
typedef void* FontHandle;
typedef void* HookHandle;
typedef void* MonitorHandle;
#endif
typedef void* DpiContext;  // the platform's DPI_AWARENESS_CONTEXT; null where it has none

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
  kStatusNoSnapshot = 9000,  // INIT: no picture of the screen, or no overlay window
  kStatusNoMemory = 9001,
  kStatusWriteFailed = 9002,
  kStatusClipboardFailed = 9003,  // the clipboard could not be opened or set
  kStatusWindowFailed = 9004,     // a WINDOW capture: not a window, minimized, or not answering
  kStatusArgsTooLong = 9005,      // the parameter block's list does not end within the bytes read
  kStatusScrollStopped = 9006,    // a SCROLL capture: a limit or Esc stopped it; the picture so far is written
  kStatusScrollMismatch = 9007,   // a SCROLL capture: the frames stopped lining up; nothing written
  kStatusNoScrolling = 9008,      // a SCROLL capture: the window does not scroll down; nothing written
  kStatusGrabFailed = -1,
};

struct Point32 {
  int32_t x, y;
};

// Right and bottom exclusive: columns left .. right - 1, rows top .. bottom - 1. Areas,
// monitors, window frames and what is drawn on the overlay.
struct Rect32 {
  int32_t left, top, right, bottom;
};

// No pixel at all.
inline bool IsEmptyRect(const Rect32& r) { return r.right <= r.left || r.bottom <= r.top; }

// Where both lie; empty when they do not meet.
inline Rect32 Intersection(const Rect32& a, const Rect32& b) {
  return Rect32{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// Right and bottom inclusive: its last column and row, as RECT and a capture's rectangle
// give them, so it holds right - left + 1 columns and bottom - top + 1 rows.
struct PixelRect {
  int32_t left, top, right, bottom;
};

// WIDTH or HEIGHT 0: a Selection that a release would not end.
inline bool IsFlatRect(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

enum { kBaseDpi = 96 };  // 100 %

// A capture's columns and rows (one more than WIDTH and HEIGHT); 0 by 0: none.
struct CaptureSize {
  int32_t width, height;
};

struct SelectionRecord {
  Point32 start, end;
  PixelRect rect;
  int32_t width, height;
};

// A call of a system DLL loaded at its first use (screen/late_call).
struct LateCall {
  void* module;
  bool tried;
  void* call;  // null where the DLL or the call does not exist
};

enum { kFirstOpenedWindows = 32 };  // places in the table of the host's windows at first; it doubles when full

enum DisplayChoice { kDisplayPrimary = 0, kDisplayAll = 1, kDisplayPointer = 2 };
enum CoordinateChoice { kCoordinatesLogical = 0, kCoordinatesPhysical = 1 };
enum SnapChoice { kSnapOff = 0, kSnapWindows = 1, kSnapControls = 2 };
enum SelectionChoice { kSelectionOff = 0, kSelectionRect = 1, kSelectionLast = 2 };
enum ScrollMethod { kScrollLines = 0, kScrollPages = 1, kScrollWheel = 2 };
// SET SCROLLSTEP, SCROLLDELAY and SCROLLMAX: defaults a plain list or edit control works with, and limits.
enum {
  kDefaultScrollStep = 3, kMaxScrollStep = 100, kMaxScrollDelay = 5000,
  kDefaultScrollRows = 30000, kMaxScrollRows = 1000000,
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
  int32_t magnifier;    // 1: the loupe follows the pointer
  int32_t display;      // DisplayChoice: what INIT covers
  int32_t coordinates;  // CoordinateChoice: the units of every number a script sees
  int32_t snap;         // SnapChoice: what one click can pick
  int32_t adjust;       // 1: a released selection waits, with handles, to be confirmed
  int32_t cursor;       // 1: captures and the frozen screen show the mouse pointer
  int32_t frozen;       // 1: captures read the Snapshot, which UNINIT keeps
  CaptureSize aspect;   // SET ASPECT: every drag's capture has this shape; 0 by 0: free
  CaptureSize size;     // SET SIZE: a frame of this capture size instead of a drag; 0 by 0: none
  int32_t selection;    // SelectionChoice: what INIT opens with
  PixelRect selectionRect;  // kSelectionRect: in the units INIT runs in, ordered, with a width and height
  int32_t scrollStep;    // SET SCROLLSTEP: lines, or wheel notches, a SCROLL capture moves at a time
  int32_t scrollDelay;   // SET SCROLLDELAY: ms it waits after each step before it reads the window
  int32_t scrollMethod;  // SET SCROLLMETHOD: ScrollMethod
  int32_t scrollMost;    // SET SCROLLMAX: the tallest picture it joins, in rows
};

// The mouse pointer: its shape, hot spot and place (physical virtual-screen coordinates).
struct CursorRecord {
  CursorHandle cursor;  // null: none
  bool owned;           // a copy of the library's, destroyed with the record
  Point32 hotspot;
  Point32 at;
};

// A window one click can pick: its visible frame, clipped, physical, right and bottom exclusive.
struct SnapCandidate {
  Rect32 frame;
  WindowHandle window;
};

enum { kMaxSnapCandidates = 2048 };

struct SnapState {
  SnapCandidate candidates[kMaxSnapCandidates];  // top-most first
  int32_t count;
  LateCall windowAttribute;  // dwmapi's DwmGetWindowAttribute
};

// A monitor in both units: the display's own pixels and the host's.
struct ScaledMonitor {
  Rect32 physical, logical;  // virtual-screen coordinates, right and bottom exclusive
};

enum { kMaxMonitors = 16 };

struct ScaleMap {
  ScaledMonitor monitors[kMaxMonitors];
  int count;  // 0: one unit, nothing to map
};

// The platform's per-thread DPI calls, looked up at run time; null where absent.
struct DpiCalls {
  void* setThreadContext;  // SetThreadDpiAwarenessContext
  void* windowContext;     // GetWindowDpiAwarenessContext
  void* toPhysicalPoint;   // LogicalToPhysicalPointForPerMonitorDPI
  LateCall dpiForMonitor;  // shcore's GetDpiForMonitor
};

// What the overlay is doing; each message moves it from one to the next.
enum OverlayMode {
  kModeIdle,          // waiting for a press, over no window SNAP lists
  kModeHovering,      // the band shows the window under the pointer
  kModePressPending,  // a press over a window: a click, until the pointer leaves it
  kModeDragging,      // the button is held and the band follows
  kModeKeyDragging,   // begun with Enter: the band follows with the button up
  kModeAdjusting,     // a released selection waits, with handles, to be confirmed
  kModeClosing,       // UNINIT is destroying the window
};

// What is drawn on the overlay over the frozen screen, in client coordinates (physical).
struct OverlayPicture {
  bool bandDrawn;        // a band (cleared by INIT)
  bool handlesDrawn;     // with handles, around lastDrawnRect
  Rect32 lastDrawnRect;  // the band, right and bottom exclusive
  int32_t bandWidth, bandHeight;  // the numbers its label shows
  Rect32 lastLabelBox;   // what its label covers, right and bottom exclusive; empty with none
  bool loupeShown;       // a loupe (cleared by INIT)
  Rect32 loupeBox;       // what it covers, right and bottom exclusive
  Point32 loupePointer;  // the pointer it shows
};

// Which file a path held, as it was then: its volume, its number there, its size and last write.
struct FileIdentity {
  uint32_t volume;
  uint64_t index, size, written;
};

enum { kMaxLeftoverBackups = 8, kLeftoverPathSize = 260 };  // the platform's MAX_PATH

// A backup of a replaced file that could not be deleted (another program held it open).
struct LeftoverBackup {
  char path[kLeftoverPathSize];  // full path; empty: none
  FileIdentity file;
};

// A picture of the screen, selected into a memory DC of its own.
struct HeldPicture {
  BitmapHandle bitmap;
  DeviceContext dc;
  GdiObject dcOld;  // what dc held before it
  Rect32 area;      // what it shows, physical virtual-screen coordinates, right and bottom exclusive
  // The display as INIT found it, for what a capture of the picture asks for: its monitors
  // in both units whatever SET COORDINATES said, and its primary display (a capture with
  // no rectangle).
  ScaleMap scale;
  Rect32 primary;
};

struct ArgSlot {
  bool absent;
  char text[kArgSlotSize];
};

struct ExtensionState {
  // host/: load, Init, CommandProc, FuncProc
  ModuleHandle moduleInstance;
  char* resultBuffer;
  size_t resultCapacity;  // grows past 260 only for a long RECT, START, END, DESKTOP, MONITOR or ERROR text
  char* fieldSeparator;
  HostEventCallback hostEventCallback;
  int32_t statusWord;
  char errorText[kErrorTextSize];  // why the latest command failed; written by its handler
  // screen/dpi: the calls, and the host's contexts
  DpiCalls dpi;
  DpiContext callerDpi;  // the thread's context when the current export was entered
  DpiContext hostDpi;    // the caller's context when INIT ran: the overlay's events run in it
  // script/args: SplitArgs, NextArg
  ArgSlot argSlots[kArgSlotCount];
  int32_t argCursor;
  size_t argsLength;  // the list's length in the block, up to its ending NUL; 0 if its end was not found
  // overlay/settings: SET and the load defaults
  OverlaySettings settings;
  // overlay/selection_mode: INIT, UNINIT
  WindowHandle overlayWindow;
  HookHandle destroyWatch;   // sees the host's windows come and go while the overlay is up
  WindowHandle* opened;      // the host's top-level windows made since INIT, openedPlaces of them; null: a free place
  int32_t openedPlaces;
  WindowHandle hostFocus;    // the host's focus and active window when INIT ran
  WindowHandle hostActive;
  CursorHandle savedCursor;
  CursorRecord recordedCursor;  // SET CURSOR ON: the pointer as INIT found it, kept after UNINIT
  Point32 pointerAtUninit;      // where the pointer was when UNINIT ran
  BitmapHandle snapshot;
  DeviceContext snapshotDc;  // holds the Snapshot while selection mode lasts
  GdiObject snapshotDcOld;   // what snapshotDc held before it
  Rect32 overlayArea;        // what it covers, physical virtual-screen coordinates, right and bottom exclusive
  int32_t overlayDisplay;    // the DisplayChoice it covers
  ScaleMap overlayScale;     // the monitors in both units while selection mode lasts
  ScaleMap overlayUnits;     // the monitors in both units at INIT, for the frozen picture and the display check
  Rect32 overlayPrimary;     // the primary display as INIT found it
  int32_t overlayDpi;        // the DPI the label and loupe are drawn at
  FontHandle labelFont;      // the label's font at that DPI; null: the stock font
  LateCall compositionEnabled, compositorFlush;  // dwmapi's DwmIsCompositionEnabled, DwmFlush
  // screen/frozen_picture: SET FROZEN ON, the Snapshot UNINIT kept; no bitmap with none
  HeldPicture frozen;
  // overlay/mouse_input, key_input, overlay_focus, overlay_events: what the overlay is doing
  OverlayMode mode;
  int32_t eventDepth;        // event handlers of the host's under way: the overlay takes nothing back
  WindowHandle yieldedTo;    // a window of the host's above the overlay, with the input, or null
  bool tookBack;             // the last click on the overlay only took the input back
  int foregroundFollowUps;   // overlay_focus: X focus requests still to repeat after a take from another program
  bool refocusing;           // overlay_focus: the overlay is setting its own focus again
  // overlay/window_snap: the candidates INIT listed; overlay/window_pick: the pick
  SnapState snap;
  int32_t hovered;            // the candidate drawn as the band, or -1
  Point32 pressPoint;         // kModePressPending, or kGripOutside: where the press was (client coordinates)
  int32_t pressCandidate;     // and what it was over
  WindowHandle pickedWindow;  // WINDOW: the window picked last; null after a drag
  // overlay/adjusting with overlay/handles: kModeAdjusting
  int32_t adjustGrip;    // what the press took: a handle, kGripMove, kGripOutside, or kGripNone
  Point32 adjustFrom;    // where, in the Selection's units
  PixelRect adjustStart;  // the Selection's RECT then
  // overlay/opened_selection: SET SELECTION LAST's rectangle, the last one confirmed with the
  // done event, physical, inclusive
  bool confirmedKept;
  PixelRect confirmed;
  // the drag: the Selection in virtual-screen coordinates of the script's units
  SelectionRecord selection;
  // overlay/band_drawing, loupe: what is on the overlay
  OverlayPicture picture;
  // capture/file_replace: backups it could not delete, tried again at a capture into their folder
  LeftoverBackup leftoverBackups[kMaxLeftoverBackups];
};

extern ExtensionState g_state;
