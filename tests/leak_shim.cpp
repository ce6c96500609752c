// Stands in for DeleteObject in the leaky test variant: bitmaps are never deleted.
#include <windows.h>

extern "C" WINBOOL WINAPI LeakyDeleteObject(HGDIOBJ object) {
  if (GetObjectType(object) == OBJ_BITMAP) return TRUE;
  return DeleteObject(object);
}
