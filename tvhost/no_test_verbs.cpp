// The shipped host: only the lines a script author uses.
#include "tvhost/verb_table.h"

const VerbTable kTestVerbs = {nullptr, 0};
