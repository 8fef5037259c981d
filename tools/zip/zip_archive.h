// A ZIP archive as DOS unpackers read it: each member deflated (or stored,
// when deflating does not make it smaller), dated `date` at midnight in DOS
// form, with no extra fields, no directory entries and no comment, so that
// the same members make the same bytes on every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipMember {
    std::string name;  // as stored: "PROGS/KESTRUM/KESTRUM.COM"
    std::string bytes;
};

struct DosDate {
    int year, month, day;
};

uint32_t Crc32(const std::string& bytes);

std::string ZipArchive(const std::vector<ZipMember>& members, DosDate date);
