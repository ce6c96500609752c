// Init: the host's first call.
#include "host/exports.h"

#include <commctrl.h>

#include "script/buffers.h"

namespace {

const char kExtensionName[] = "TARVEX";

}  // namespace

const char* TARVEX_STDCALL Init(uint32_t, HostEventCallback callback, uint32_t, int32_t* slotCount,
                                int32_t* slotSize) {
  g_state.hostEventCallback = callback;
  *slotCount = kArgSlotCount;
  *slotSize = kArgSlotSize;
  InitCommonControls();
  MakeHostBuffers();
  return kExtensionName;
}
