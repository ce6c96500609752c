// Keyword tables and the whole-text, ASCII case-insensitive comparison they use.
#pragma once

struct KeywordRow {
  const char* keyword;
  int number;
};

bool TextEqualsNoCase(const char* a, const char* b);
// The number of the matching row, or 0 when no row matches.
int LookupKeyword(const KeywordRow* rows, int rowCount, const char* word);

template <int N>
int LookupKeyword(const KeywordRow (&rows)[N], const char* word) {
  return LookupKeyword(rows, N, word);
}
