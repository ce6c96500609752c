// Room for an image library's own error message.
#pragma once

enum { kWriterMessageSize = 256 };
