#include "support/fail/error_numbers.h"

void Sound() {}
