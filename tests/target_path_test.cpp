#include <gtest/gtest.h>

#include <string.h>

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

// kFile: through a temporary file; kDirect: written in place (a device, pipe or stream).
enum Reading { kFile, kDirect, kAsThePlatformReadsIt };

struct TargetCase {
  const char* path;
  Reading reading;
};

// A reserved name alone, in any case, is a device on every version of Windows. Some names
// are devices on some versions only (in a folder, with an extension, with superscript
// digits): for those the platform under test says which.
const TargetCase kTargetCases[] = {
    {"NUL", kDirect},
    {"con", kDirect},
    {"aux", kDirect},
    {"Com1", kDirect},
    {"lpt1", kDirect},
    {"\\\\.\\NUL", kDirect},
    {"//./nul", kDirect},
    {"\\\\.\\pipe\\x", kDirect},
    {"x.png:thumb", kDirect},
    {"a.png", kFile},
    {"C:\\x\\a.png", kFile},
    {"nul\\a.png", kFile},
    {"\\\\?\\C:\\x\\nul.png", kFile},
    {"\\\\?\\C:\\x\\NUL", kFile},
    {"\\\\host\\share\\nul.png", kFile},
    {"nul.png", kAsThePlatformReadsIt},
    {"aux.bmp", kAsThePlatformReadsIt},
    {"C:\\x\\com1.jpg", kAsThePlatformReadsIt},
    {"shots/CON", kAsThePlatformReadsIt},
    {"COM0.png", kAsThePlatformReadsIt},
    {"COM\xB9.png", kAsThePlatformReadsIt},
};

bool PlatformReadsDevice(const char* path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH && strncmp(full, "\\\\.\\", 4) == 0;
}

TEST(TargetPath, DevicesAreWhatThePlatformOpensAsDevices) {
  for (const TargetCase& c : kTargetCases) {
    const bool want = c.reading == kAsThePlatformReadsIt ? PlatformReadsDevice(c.path) : c.reading == kDirect;
    EXPECT_EQ(IsDirectTarget(c.path), want) << '"' << c.path << '"';
  }
}

}  // namespace
