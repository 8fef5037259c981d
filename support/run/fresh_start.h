// For a process that runs the core more than once (the tests): each support
// module's state put back as the loader leaves it. A real run starts from
// that state and never calls these.
#pragma once

// Every text value empty and the memory free.
void ResetTextMemory();
// No file open, none in transit.
void ForgetOpenFiles();
// No report under way, no call noted, nothing of the start saved.
void ResetLifecycle();
// Standard output taken to be able to take the report.
void ResetReport();
