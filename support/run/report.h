// The fatal error report and the key prompt after it, on the message output
// (OsMessageOutput). On DOS every byte goes out through DOS's direct console
// output, so it follows redirection and no break check interrupts it. A line
// end is the platform's: CR LF on DOS, LF on a host.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"

// The report line for an error number, as the report writes it.
struct ReportLine {
    uint8_t bytes[20];
    uint16_t length;
};
ReportLine ReportLineFor(uint16_t errorNumber);

// A line end, the report line, " in module KESTRUM  at address ", the
// location as two groups of four hexadecimal digits, a line end.
void WriteReport(uint16_t errorNumber, DosVector location);

// A line end and the prompt; after a fixed pause, the keys typed ahead
// dropped, one key awaited without echo and what it left behind dropped; a
// line end.
void PromptForKey();
