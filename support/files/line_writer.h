// The line writer's own steps, for the rewrite that writes its line as
// WriteLine does.
#pragma once

#include <stdint.h>

#include "support/files/file_records.h"

// The line and the line end `ending` gives it, as WriteLine puts them.
void PutLine(OpenFileRecord& record, TextView line, LineEnding ending);
uint16_t LineEndLength(LineEnding ending);
