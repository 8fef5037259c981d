// The read buffers of the DOS program's file slots. The program opens one
// file at a time, so each lands in the first slot: the log is read in its
// large blocks, which cost DOS far less a byte than 512-byte ones. A slot
// taken while another is open reads 512 bytes at a time.
#pragma once

#include <stdint.h>

constexpr uint16_t kDosFirstSlotBlockSize = 16384;
constexpr uint16_t kDosSlotBlockSize = 512;
