// The clipboard as a script's run reads and sets it from the Windows side.
#include "tvhost/host.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct FormatName {
  UINT format;
  const char* name;
};

const FormatName kStandardFormats[] = {
    {CF_TEXT, "TEXT"}, {CF_BITMAP, "BITMAP"}, {CF_DIB, "DIB"}, {CF_DIBV5, "DIBV5"},
    {CF_OEMTEXT, "OEMTEXT"}, {CF_UNICODETEXT, "UNICODETEXT"}, {CF_LOCALE, "LOCALE"},
};

std::string NameOf(UINT format) {
  for (const FormatName& f : kStandardFormats)
    if (f.format == format) return f.name;
  char name[128];
  if (GetClipboardFormatNameA(format, name, sizeof name) > 0) return name;
  return std::to_string(format);
}

// The clipboard's formats in their order.
std::string Formats() {
  if (!OpenClipboard(nullptr)) return "cannot open";
  std::string names;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
    names += (names.empty() ? "" : " ") + NameOf(f);
  CloseClipboard();
  return names.empty() ? "empty" : names;
}

std::string SetText(const std::string& text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!memory) return "no memory";
  memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return "cannot open";
  }
  EmptyClipboard();
  const bool set = SetClipboardData(CF_TEXT, memory) != nullptr;
  if (!set) GlobalFree(memory);
  CloseClipboard();
  return set ? "ok" : "cannot set";
}

// A format's bytes, exactly the block's size; false when it is not there.
bool ReadFormat(UINT format, std::string* bytes) {
  if (!OpenClipboard(nullptr)) return false;
  HANDLE memory = GetClipboardData(format);
  const char* p = memory ? static_cast<const char*>(GlobalLock(memory)) : nullptr;
  if (p) {
    bytes->assign(p, GlobalSize(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return p != nullptr;
}

std::string Text() {
  std::string bytes;
  if (!ReadFormat(CF_TEXT, &bytes)) return "none";
  return Quote(bytes.c_str());
}

bool WriteBytes(const std::string& path, const std::string& head, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = fwrite(head.data(), 1, head.size(), f) == head.size() &&
                       fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && written;
}

// CF_DIB as a BMP file (a file header in front); says what its header holds.
std::string SaveDib(const std::string& path) {
  std::string dib;
  if (!ReadFormat(CF_DIB, &dib)) return "none";
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return "short";
  BITMAPINFOHEADER info;
  memcpy(&info, dib.data(), sizeof info);
  BITMAPFILEHEADER header = {};
  header.bfType = 0x4D42;
  header.bfSize = static_cast<DWORD>(sizeof header + dib.size());
  header.bfOffBits = sizeof header + info.biSize;
  if (!WriteBytes(path, std::string(reinterpret_cast<const char*>(&header), sizeof header), dib)) return "cannot write";
  char summary[160];
  const bool topDown = info.biHeight < 0;
  snprintf(summary, sizeof summary, "%ldx%ld %d-bit %s, %lu bytes", info.biWidth, topDown ? -info.biHeight : info.biHeight,
           info.biBitCount, topDown ? "top-down" : "bottom-up", static_cast<unsigned long>(dib.size()));
  return summary;
}

std::string SavePng(const std::string& path) {
  std::string png;
  if (!ReadFormat(RegisterClipboardFormatA("PNG"), &png)) return "none";
  return WriteBytes(path, "", png) ? "ok" : "cannot write";
}

std::string Owner() {
  HWND owner = GetClipboardOwner();
  char name[64];
  if (!owner || !GetClassNameA(owner, name, sizeof name)) return "none";
  return name;
}

}  // namespace

std::string ClipboardVerb(const std::vector<std::string>& words) {
  const std::string what = words.size() > 1 ? words[1] : "";
  if (what == "formats") return Formats();
  if (what == "text" && words.size() == 3) return SetText(words[2]);
  if (what == "text") return Text();
  if (what == "dib" && words.size() == 3) return SaveDib(words[2]);
  if (what == "png" && words.size() == 3) return SavePng(words[2]);
  if (what == "owner") return Owner();
  return "usage: clipboard formats|text [TEXT]|dib FILE|png FILE|owner";
}
