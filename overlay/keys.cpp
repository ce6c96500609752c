#include "overlay/keys.h"

#include "script/keywords.h"

namespace {

const KeywordRow kKeyNameTable[] = {
    {"F1", 0x70},   {"F2", 0x71},    {"F3", 0x72},   {"F4", 0x73},   {"F5", 0x74},
    {"F6", 0x75},   {"F7", 0x76},    {"F8", 0x77},   {"F9", 0x78},   {"F10", 0x79},
    {"F11", 0x7A},  {"F12", 0x7B},   {"Esc", 0x1B},  {"Home", 0x24}, {"End", 0x23},
    {"PgUp", 0x21}, {"PgDn", 0x22},  {"Rgt", 0x27},  {"Lft", 0x25},  {"Up", 0x26},
    {"Dn", 0x28},   {"Ins", 0x2D},   {"Del", 0x2E},  {"Mul", 0x6A},  {"Add", 0x6B},
    {"Sub", 0x6D},  {"DecPt", 0x6E}, {"Div", 0x6F},  {"LWin", 0x5B}, {"RWin", 0x5C},
    {"Apps", 0x5D},
};
static_assert(sizeof kKeyNameTable / sizeof kKeyNameTable[0] == 31, "31 key names");

}  // namespace

bool LookupKeyName(const char* name, int32_t* code) {
  const int found = LookupKeyword(kKeyNameTable, name);
  if (found == 0) return false;
  *code = found;
  return true;
}
