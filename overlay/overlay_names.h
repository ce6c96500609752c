// The overlay window's class and title: what the overlay registers and creates, and what the
// snap list and other programs know it by.
#pragma once

extern const char kOverlayClassName[];
extern const char kOverlayWindowName[];
