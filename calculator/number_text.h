// Numbers in and out of field texts: the field rule (strtod of the longest
// number prefix, 0 when there is none), the "%lf" scan and the fixed formats,
// from the number-text library the recoders use as well.
#pragma once

#include "number_text/decimal_parse.h"
#include "number_text/fixed_format.h"
