// Parameter blocks as the interpreter hands them over.
#pragma once

#include <string>
#include <vector>

// Each text and its NUL, one more NUL, padded to the 260 bytes the library reads.
inline std::vector<char> Block(const std::vector<std::string>& args) {
  std::vector<char> block;
  for (const std::string& a : args) {
    block.insert(block.end(), a.begin(), a.end());
    block.push_back(0);
  }
  block.push_back(0);
  if (block.size() < 260) block.resize(260, 0);
  return block;
}

// Exactly these bytes, padded the same way.
inline std::vector<char> RawBlock(const std::string& bytes) {
  std::vector<char> block(bytes.begin(), bytes.end());
  if (block.size() < 260) block.resize(260, 0);
  return block;
}
