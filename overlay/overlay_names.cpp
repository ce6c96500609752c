#include "overlay/overlay_names.h"

const char kOverlayClassName[] = "TARVEXWORKERCLASS";
const char kOverlayWindowName[] = "TarvexWorker";
