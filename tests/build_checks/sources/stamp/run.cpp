#include "support/text/letters.h"

void Run() {
    Measure();
}
