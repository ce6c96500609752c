// A freshly loaded and initialised library in the test process, and calls through its entry points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "host/exports.h"
#include "host/lifecycle.h"

inline int32_t Command(const std::vector<std::string>& args) {
  std::vector<char> block = Block(args);
  return CommandProc(block.data());
}

// The function's text, or "<null>".
inline std::string Function(const std::vector<std::string>& args) {
  std::vector<char> block = Block(args);
  const char* text = FuncProc(block.data());
  return text ? text : "<null>";
}

class ExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_state = ExtensionState{};
    ASSERT_TRUE(LoadExtension(GetModuleHandleA(nullptr)));
    int32_t slots = 0, size = 0;
    Init(0, nullptr, 0, &slots, &size);
  }
  void TearDown() override { UnloadExtension(false); }
};
