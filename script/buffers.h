// The ResultBuffer and FieldSeparator that Init makes, and owned copies of argument texts.
#pragma once

#include <stddef.h>

// A fresh zeroed ResultBuffer and the "|" separator; keeps the old ones if memory runs out.
void MakeHostBuffers();
// Makes the buffers if no Init has made them yet.
void EnsureHostBuffers();
void ReleaseHostBuffers();
// Grows the ResultBuffer to hold at least `size` bytes; false if it cannot.
bool ReserveResult(size_t size);
// A malloc'd copy of the whole text, or null when memory runs out.
char* CopyText(const char* text);
