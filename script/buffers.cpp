#include "script/buffers.h"

#include <stdlib.h>
#include <string.h>

#include "state.h"

namespace {

const char kDefaultSeparator[] = "|";

}  // namespace

void MakeHostBuffers() {
  char* result = static_cast<char*>(calloc(kResultBufferSize, 1));
  char* separator = CopyText(kDefaultSeparator);
  if (!result || !separator) {
    free(result);
    free(separator);
    return;
  }
  free(g_state.resultBuffer);
  free(g_state.fieldSeparator);
  g_state.resultBuffer = result;
  g_state.resultCapacity = kResultBufferSize;
  g_state.fieldSeparator = separator;
}

void EnsureHostBuffers() {
  if (!g_state.resultBuffer || !g_state.fieldSeparator) MakeHostBuffers();
}

void ReleaseHostBuffers() {
  free(g_state.resultBuffer);
  free(g_state.fieldSeparator);
  g_state.resultBuffer = nullptr;
  g_state.resultCapacity = 0;
  g_state.fieldSeparator = nullptr;
}

bool ReserveResult(size_t size) {
  if (size <= g_state.resultCapacity) return true;
  char* grown = static_cast<char*>(realloc(g_state.resultBuffer, size));
  if (!grown) return false;
  g_state.resultBuffer = grown;
  g_state.resultCapacity = size;
  return true;
}

char* CopyText(const char* text) {
  const size_t size = strlen(text) + 1;
  char* copy = static_cast<char*>(malloc(size));
  if (copy) memcpy(copy, text, size);
  return copy;
}
