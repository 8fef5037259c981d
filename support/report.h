// The fatal error report as standard output shows it, and the key prompt
// after it. Every byte goes out through DOS's direct console output, so it
// follows redirection and no break check interrupts it.
#pragma once

#include <stdint.h>

#include "support/os.h"

// The report line for an error number, as the report writes it.
struct ReportLine {
    uint8_t bytes[20];
    uint16_t length;
};
ReportLine ReportLineFor(uint16_t errorNumber);

// CR LF, the report line, " in module KESTRUM  at address ", the location as
// two groups of four hexadecimal digits, CR LF.
void WriteReport(uint16_t errorNumber, DosVector location);

// CR LF and the prompt; after a fixed pause, the keys typed ahead dropped, one
// key awaited without echo and what it left behind dropped; CR LF.
void PromptForKey();
