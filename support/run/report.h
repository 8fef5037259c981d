// The fatal error report and the key prompt after it, on the message output
// as the console writes a report (Stream::Report). On DOS every byte goes out
// through DOS's direct console output, so it follows redirection and no break
// check interrupts it. A line end is the platform's: CR LF on DOS, LF on a
// host.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"

// The report line for an error number, as the report writes it.
struct ReportLine {
    uint8_t bytes[20];
    uint16_t length;
};
ReportLine ReportLineFor(uint16_t errorNumber);

// The line being read when a fatal error struck: the name of its file and
// its number; no number (0) when none was named.
struct LineInReading {
    const uint8_t* name;
    uint16_t nameLength;
    uint32_t number;
};

// A line end, the report line, " in module KESTRUM  at address ", the
// location as two groups of four hexadecimal digits, a line end. For a line
// too long for a text value (error 5) that was named, the line is named
// first, on a line of its own: "FE.LOG line 3 is longer than 32,767 bytes".
void WriteReport(uint16_t errorNumber, DosVector location, LineInReading reading);

// A line end and the prompt; after a fixed pause, the keys typed ahead
// dropped, one key awaited without echo and what it left behind dropped; a
// line end.
void PromptForKey();
