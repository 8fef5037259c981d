#include "tools/zip/zip_archive.h"

#include <cstdint>

#include "tools/zip/deflate.h"

namespace {

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// Version 2.0 (deflate) made on MS-DOS (upper byte 0), as DOS tools write.
constexpr uint16_t kVersion = 20;

void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The fields the local header and the central directory share, from the
// version needed on.
void CommonFields(std::string& out, uint16_t method, DosDate date, uint32_t crc, size_t packed, size_t size,
                  const std::string& name) {
    Put16(out, kVersion);
    Put16(out, 0);  // flags
    Put16(out, method);
    Put16(out, 0);  // 00:00:00
    Put16(out, static_cast<uint32_t>(((date.year - 1980) << 9) | (date.month << 5) | date.day));
    Put32(out, crc);
    Put32(out, static_cast<uint32_t>(packed));
    Put32(out, static_cast<uint32_t>(size));
    Put16(out, static_cast<uint32_t>(name.size()));
    Put16(out, 0);  // no extra field
}

}  // namespace

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFU;
    for (char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

std::string ZipArchive(const std::vector<ZipMember>& members, DosDate date) {
    std::string archive;
    std::string directory;
    for (const ZipMember& member : members) {
        std::string packed = Deflated(member.bytes);
        uint16_t method = kDeflated;
        if (packed.size() >= member.bytes.size()) {
            packed = member.bytes;
            method = kStored;
        }
        uint32_t crc = Crc32(member.bytes);
        uint32_t offset = static_cast<uint32_t>(archive.size());
        Put32(archive, 0x04034B50);
        CommonFields(archive, method, date, crc, packed.size(), member.bytes.size(), member.name);
        archive += member.name;
        archive += packed;

        Put32(directory, 0x02014B50);
        Put16(directory, kVersion);  // made by
        CommonFields(directory, method, date, crc, packed.size(), member.bytes.size(), member.name);
        Put16(directory, 0);  // no comment
        Put16(directory, 0);  // disk 0
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // DOS attributes: none
        Put32(directory, offset);
        directory += member.name;
    }
    uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054B50);
    Put16(archive, 0);  // this disk
    Put16(archive, 0);  // the directory's disk
    Put16(archive, static_cast<uint32_t>(members.size()));
    Put16(archive, static_cast<uint32_t>(members.size()));
    Put32(archive, static_cast<uint32_t>(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);  // no comment
    return archive;
}
