// Text stands one floor below the probe.
#include "support/probe/file_exists.h"

void Climbs() {}
