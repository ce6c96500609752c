#include "screen/cursor.h"

namespace {

bool HotSpot(HCURSOR cursor, Point32* hotspot) {
  ICONINFO info = {};
  if (!GetIconInfo(cursor, &info)) return false;
  *hotspot = Point32{static_cast<int32_t>(info.xHotspot), static_cast<int32_t>(info.yHotspot)};
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

}  // namespace

bool CurrentCursor(CursorRecord* record) {
  *record = CursorRecord{};
  CURSORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING) || !info.hCursor) return false;
  if (!HotSpot(info.hCursor, &record->hotspot)) return false;
  record->cursor = info.hCursor;
  record->at = Point32{info.ptScreenPos.x, info.ptScreenPos.y};
  return true;
}

bool RecordCursor(CursorRecord* record) {
  if (!CurrentCursor(record)) return false;
  record->cursor = CopyIcon(record->cursor);
  record->owned = record->cursor != nullptr;
  return record->owned;
}

void ReleaseCursorRecord(CursorRecord* record) {
  if (record->owned) DestroyIcon(record->cursor);
  *record = CursorRecord{};
}

void DrawCursorRecord(HDC dc, const CursorRecord& record, Point32 origin) {
  if (!record.cursor) return;
  DrawIconEx(dc, record.at.x - record.hotspot.x - origin.x, record.at.y - record.hotspot.y - origin.y,
             record.cursor, 0, 0, 0, nullptr, DI_NORMAL);
}
