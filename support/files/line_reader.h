// The line reader's own state, for the records' reset.
#pragma once

// No file's lines named any more (ForgetOpenFiles).
void ForgetNamedFile();
