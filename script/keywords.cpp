#include "script/keywords.h"

namespace {

unsigned char FoldAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

bool TextEqualsNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char ca = FoldAscii(static_cast<unsigned char>(*a));
    if (ca != FoldAscii(static_cast<unsigned char>(*b))) return false;
    if (ca == 0) return true;
  }
}

int LookupKeyword(const KeywordRow* rows, int rowCount, const char* word) {
  int number = 0;
  for (int i = 0; i < rowCount; ++i)
    if (TextEqualsNoCase(rows[i].keyword, word)) number = rows[i].number;
  return number;
}
