// The library's entry point.
#include "host/lifecycle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) return LoadExtension(instance) ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) UnloadExtension(reserved != nullptr);
  return TRUE;
}
