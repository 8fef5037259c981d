#include "support/fail/error_numbers.h"

RAISES_NO_ERROR void Measure() {}
