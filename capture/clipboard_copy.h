// Putting a capture on the clipboard.
#pragma once

#include "capture/capture_args.h"

#include <stdint.h>

#include "state.h"

// Grabs the source as a capture would and puts it on the clipboard as CF_DIB and PNG. 0; -1
// (no grab), 9004 (no window to grab), 9001 (no memory for a format) or 9003 (the clipboard
// could not be opened or set), with the reason set.
int32_t CopyToClipboard(const CaptureSource& source);
