// The overlay's hold on the focus, the mouse capture and the top of the screen, and what it
// gives up to the host's own windows.
#pragma once

#include "state.h"

// Posted to the overlay when the host's window it gave way to is destroyed.
const UINT kHostWindowGone = WM_APP + 1;
// Posted to the overlay when its capture went to no window.
const UINT kCaptureReleased = WM_APP + 2;

// Posted to the overlay by the click that took the input back from a window of the host's.
const UINT kTakenBack = WM_APP + 3;

// Set when another program may have taken the foreground from the overlay: it is taken back
// once that program is done taking it (under Wine, its X focus request is later than a
// request made at once).
enum { kTakeForegroundTimer = 2, kTakeForegroundMs = 100 };
// After a take from another program the request is repeated a few times: a program still
// busy (loading, or on a slow machine) can send its own later still, and Wine tells the overlay
// nothing when it lands.
enum { kForegroundFollowUps = 6, kForegroundFollowUpMs = 250 };

// Posted by INIT: the overlay takes the focus again from the host's message loop. Wine stamps
// the X request that carries a focus change with the thread's last message time, which inside
// INIT can be older than another program's own request (after UNINIT gave it the keys).
const UINT kRefocus = WM_APP + 4;

// Focus lost to next (or null).
void OnKillFocus(HWND window, HWND next);
// WM_ACTIVATEAPP: a window of another thread's became the active one.
void OnOtherProgramActive(HWND window);
// kTakeForegroundTimer: the foreground and the keys back from another program, where the platform allows it.
void TakeForeground(HWND window);
// kRefocus.
void Refocus(HWND window);
// The overlay has the focus: it takes the capture, the pointer's shape and the top back.
void Reclaim(HWND window);
// After an event handler: the input comes back unless a window of the host's still has it.
void ReclaimAfterHandler(HWND window);
// A click on the overlay while a window of the host's or another program has the input:
// eaten; it takes the input back unless a modal window of the host's is up.
LRESULT OnMouseActivate(HWND window, WPARAM wParam, LPARAM lParam);
// A press on the overlay: true for the press that takes the keys back from another program,
// and for the second press of a double-click whose first click only took the input back,
// which do nothing else.
bool EatsPress(HWND window, bool doubleClick);
// WM_CAPTURECHANGED and WM_CANCELMODE: a drag or a press ends, with no event.
void OnCaptureLost();
// kTakenBack: the pointer's shape again.
void OnTakenBack(HWND window);
// The capture went to no window while the overlay may still have the focus.
void OnCaptureReleased(HWND window);
// Watches, from INIT to UNINIT, for the host's windows being made and going away.
void WatchHostWindows();
void StopWatchingHostWindows();
