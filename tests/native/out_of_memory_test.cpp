// Running out of memory in Init's buffers, FIELDSEP, SET and a scrolled capture's strips:
// nothing crashes, and what was there stays (FIELDSEP, Init, the strips' rows) or becomes none
// (SET's texts). Built natively with an allocator that fails on request, over the same sources
// as the fuzz build.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "capture/scroll_join.h"
#include "script/buffers.h"
#include "host/exports.h"
#include "overlay/settings.h"

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {

bool g_failAllocations = false;
int g_failures = 0;

// starve: every allocation inside the call fails.
int32_t Command(const std::vector<std::string>& args, bool starve = false) {
  std::vector<char> block = Block(args);
  g_failAllocations = starve;
  const int32_t result = CommandProc(block.data());
  g_failAllocations = false;
  return result;
}

std::string Function(const std::vector<std::string>& args, bool starve = false) {
  std::vector<char> block = Block(args);
  g_failAllocations = starve;
  const char* text = FuncProc(block.data());
  g_failAllocations = false;
  return text ? text : "<null>";
}

void Expect(bool ok, const char* what) {
  if (ok) return;
  printf("FAILED: %s\n", what);
  ++g_failures;
}

// A scrolled capture's picture that cannot grow keeps the rows it had, and its strips free.
void StripsOutOfMemory() {
  std::vector<uint32_t> pixels(64 * 40, 0x123456);
  const JoinFrame frame = {reinterpret_cast<const uint8_t*>(pixels.data()), 64 * 4, 64, 40};
  StripPicture picture;
  StartStrips(&picture, 64);
  picture.stripRows = 16;
  Expect(AppendRows(&picture, frame, 0, 20), "strips take 20 rows");
  g_failAllocations = true;
  Expect(!AppendRows(&picture, frame, 0, 40), "strips out of memory give false");
  const int32_t kept = picture.rows;
  g_failAllocations = false;
  Expect(kept >= 20 && kept <= 32 && kept % 16 == 0, "the rows that fit in strips already made stay");
  const Picture p = StripsAsPicture(picture);
  Expect(p.height == kept && TopDownRow(p, kept - 1)[0] == 0x56, "and read back");
  uint64_t hashes[40];
  HashRows(frame, 0, 64, hashes);
  JoinState state = {};
  state.right = 64;
  JoinStep step;
  std::vector<uint32_t> other(64 * 40, 0x654321);
  const JoinFrame after = {reinterpret_cast<const uint8_t*>(other.data()), 64 * 4, 64, 40};
  uint64_t afterHashes[40];
  HashRows(after, 0, 64, afterHashes);
  g_failAllocations = true;
  Expect(!MatchFrames(frame, hashes, after, afterHashes, -1, &state, &step), "a match out of memory gives false");
  g_failAllocations = false;
  FreeStrips(&picture);
  Expect(picture.count == 0 && picture.strips == nullptr, "the strips are freed");
}

}  // namespace

extern "C" void* malloc(size_t size) { return g_failAllocations ? nullptr : __libc_malloc(size); }
extern "C" void* calloc(size_t n, size_t size) { return g_failAllocations ? nullptr : __libc_calloc(n, size); }
extern "C" void* realloc(void* p, size_t size) { return g_failAllocations ? nullptr : __libc_realloc(p, size); }

int main() {
  SetDefaultOverlaySettings();
  // Before any Init, with no memory at all: no crash, no text.
  Expect(Function({"START"}, true) == "<null>", "FuncProc without buffers gives null");
  Expect(Command({"FIELDSEP", ";"}, true) == 0, "CommandProc without buffers runs");

  MakeHostBuffers();
  Expect(Command({"FIELDSEP", ", "}) == 0, "FIELDSEP");
  Expect(Command({"FIELDSEP", "---"}, true) == 0, "FIELDSEP out of memory gives 0");
  Expect(Function({"START"}) == "0, 0", "the earlier separator stays");

  g_failAllocations = true;
  MakeHostBuffers();
  g_failAllocations = false;
  Expect(Function({"END"}) == "0, 0", "an Init out of memory keeps the buffers it had");

  Expect(Command({"SET", "TEXT", "Area"}) == 0 && g_state.settings.text, "SET TEXT");
  Expect(Command({"SET", "TEXT", "Longer caption"}, true) == 0, "SET out of memory gives 0");
  Expect(Command({"SET", "DONEEVENT", "done"}, true) == 0, "SET DONEEVENT out of memory gives 0");
  Expect(g_state.settings.text == nullptr, "a TEXT that cannot be had becomes none");
  Expect(g_state.settings.doneEvent == nullptr, "an event name that cannot be had becomes none");

  StripsOutOfMemory();

  ReleaseHostBuffers();
  ReleaseOverlaySettings();
  printf("%s\n", g_failures ? "out_of_memory_test: FAILED" : "out_of_memory_test: passed");
  return g_failures ? 1 : 0;
}
