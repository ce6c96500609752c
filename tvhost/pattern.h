// The test pattern: blocks of 10x10 pixels, each of its own colour, so a shift or a scale
// shows. Painted by tvhost's pattern windows and by the other program the tests start.
#pragma once

#include <windows.h>

const int kPatternBlock = 10;

inline void PaintPattern(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  for (int y = 0; y < client.bottom; y += kPatternBlock)
    for (int x = 0; x < client.right; x += kPatternBlock) {
      const int bx = x / kPatternBlock, by = y / kPatternBlock;
      HBRUSH brush = CreateSolidBrush(RGB((bx * 37) & 255, (by * 53) & 255, ((bx + by) * 29 + 64) & 255));
      const RECT block = {x, y, x + kPatternBlock, y + kPatternBlock};
      FillRect(dc, &block, brush);
      DeleteObject(brush);
    }
}
