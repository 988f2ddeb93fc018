// A file of the lowest layer that reaches up: the layer check must name it.
#pragma once

#include <string>

#include "calculator/solve.h"
#include "engine/catalogue.h"
