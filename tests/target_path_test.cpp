#include <gtest/gtest.h>

#include "capture/target_path.h"

namespace {

struct FolderCase {
  const char* path;
  const char* folder;  // where the temporary file goes
};

const FolderCase kFolderCases[] = {
    {"a.png", "."},          {"C:a.png", "C:."},         {"C:\\a.png", "C:\\"},
    {"C:\\x\\a.png", "C:\\x\\"}, {"/x/a.png", "/x/"},    {"\\\\host\\share\\a.png", "\\\\host\\share\\"},
    {"x/C:a.png", "x/"},
};

TEST(TargetPath, TheTemporaryFileGoesInTheFileFolder) {
  for (const FolderCase& c : kFolderCases) {
    char folder[MAX_PATH];
    ASSERT_TRUE(FolderOf(c.path, folder)) << c.path;
    EXPECT_STREQ(folder, c.folder) << c.path;
  }
}

struct NameCase {
  const char* path;
  bool folder;
};

// Existing folders are read from the disk: "." and the root always exist.
const NameCase kNameCases[] = {
    {"shots\\", true}, {"shots/", true},   {"shots\\.", true}, {"shots/.", true}, {".", true},
    {"C:\\", true},    {"C:", true},       {"C:.", true},      {"..", true},      {"x.png", false},
    {"", false},       {"shots.", false},  {"a..", false},     {"NUL", false},    {"x.png:s", false},
    {".:thumb", true},
};

TEST(TargetPath, FoldersAreRecognisedByNameOrOnDisk) {
  for (const NameCase& c : kNameCases) EXPECT_EQ(NamesFolder(c.path), c.folder) << '"' << c.path << '"';
}

}  // namespace
