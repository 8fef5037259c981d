// How a support operation the program's own code calls is marked. One that
// may fail notes where it was called from, as its first step, and is never
// inlined, so that the error report's address is the program's:
//     ENTRY_POINT void OpenFile(...) {
//         NOTE_FAILING_CALL();
// One that raises no error is marked so instead: the support may call it
// too, and a note there would name a support routine. The build fails for
// an entry point the program calls that is marked neither way, and for an
// ENTRY_POINT whose first step is not the note.
#pragma once

#define ENTRY_POINT [[gnu::noinline]]
#define RAISES_NO_ERROR
