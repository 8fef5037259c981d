// What SCRAMBLE.COM P writes (tests/dos/scramble.cpp), read back.
#pragma once

#include <stdio.h>

#include <string>

struct ScramblerProbe {
    bool read = false;                   // the line was there, in its form
    unsigned ax = 0, dx = 0, carry = 0;  // after 4400h on standard input
    unsigned driveCarry = 0;             // after 19h
    // As the scrambler leaves them: AX the device word with every bit
    // flipped, and the carry 19h does not define set.
    bool Scrambled() const { return read && carry == 0 && ax == (~dx & 0xFFFF) && driveCarry == 1; }
};

inline ScramblerProbe ReadScramblerProbe(const std::string& line) {
    ScramblerProbe seen;
    seen.read = sscanf(line.c_str(), "4400h AX=%4x DX=%4x CF=%1u 19h CF=%1u", &seen.ax, &seen.dx, &seen.carry,
                       &seen.driveCarry) == 4;
    return seen;
}
