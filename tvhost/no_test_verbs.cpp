// The shipped host: only the lines and the kinds of test window a script author uses.
#include "tvhost/verb_table.h"

const VerbTable kTestVerbs = {nullptr, 0};
const WindowKindTable kTestWindowKinds = {nullptr, 0, nullptr, nullptr};
