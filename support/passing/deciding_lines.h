// Passing over the lines of a log that cannot change a scan for two words:
// the scan's rule of which lines decide, read from the blocks the file
// service holds (support/files/file_blocks.h). The scan reads every line
// into `line` and looks for the two words from a column on, each where it
// begins a word (WordColumnFrom); only the last line that holds either
// decides, and every line must fit into `line`.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

// The scan's two words and the column they count from.
struct DecidingWords {
    TextView first;
    TextView second;
    uint16_t column;
};

// Where each word stands in a line as the scan counts it: its column, or 0.
// A line decides when it holds either.
struct WordColumns {
    uint16_t first;
    uint16_t second;
};
WordColumns WordsIn(const DecidingWords& words, TextView line);

// A run of dropped bytes the forward pass crossed: [start, end).
struct DroppedRun {
    uint32_t start;
    uint32_t end;
};

// What passing over a log's lines keeps from one call to the next: the scan
// holds it, empty at the log's opening.
struct PassingState {
    // What comes next: move on to `skipTo` once the reader is before it,
    // and leave the lines before `plainUntil` to the reader.
    uint32_t skipTo;
    uint32_t plainUntil;
    // The latest long runs of dropped bytes the forward pass crossed, in the
    // order of the file: a search back passes them unread, and the reader is
    // moved past them, so that a run of NULs is read once.
    static constexpr uint8_t kRunsKept = 4;
    DroppedRun runs[kRunsKept];
    uint8_t runCount;
};

// Called at the start of a line of a file open for reading, this moves the
// reader past lines that cannot change the scan's outcome. Reading on from
// where it leaves the file ends as reading every line would, errors included:
// - of the lines that surely fit into `line` (`growth` bytes of text memory
//   kept for the values the scan may lengthen), only the last that holds a
//   word is read, and it is read here, once: the answer is true, `line`
//   holds it as ReadLine gives it, and the reader stands after it;
// - then the next line that might not fit, which the reader meets itself;
// - near the data's end, the last line too, so that `line` ends as the last
//   line.
// A file whose lines cannot be passed over (a device, a pipe, one whose
// Ctrl-Z ends its data) is left to the reader: the answer is false.
bool SkipToDecidingLines(uint16_t fileNumber, PassingState& passing, const DecidingWords& words, Text& line,
                         uint16_t growth);
