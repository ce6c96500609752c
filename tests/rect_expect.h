// Rectangles compared field by field, with what the case is.
#pragma once

#include <gtest/gtest.h>

template <typename Rect>
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}
