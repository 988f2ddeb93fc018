// Reading and writing numbers in log lines without the C locale and without
// allocating: the number-text library the calculator uses as well.
#pragma once

#include "number_text/decimal_parse.h"
#include "number_text/fixed_format.h"
