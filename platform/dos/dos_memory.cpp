// The memory routines the compiler calls. Their bodies are string
// instructions, so that the compiler cannot turn them into calls of
// themselves; the address-size prefix makes them count in ECX, ESI and EDI.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* to, const void* from, size_t count) {
    void* result = to;
    __asm__ volatile("addr32 rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
    return result;
}

void* memmove(void* to, const void* from, size_t count) {
    if (to <= from || static_cast<const uint8_t*>(from) + count <= static_cast<uint8_t*>(to)) {
        return memcpy(to, from, count);
    }
    void* result = to;
    uint8_t* last = static_cast<uint8_t*>(to) + count - 1;
    const uint8_t* lastFrom = static_cast<const uint8_t*>(from) + count - 1;
    __asm__ volatile("std\n\taddr32 rep movsb\n\tcld" : "+D"(last), "+S"(lastFrom), "+c"(count) : : "memory");
    return result;
}

void* memset(void* to, int value, size_t count) {
    void* result = to;
    __asm__ volatile("addr32 rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
    return result;
}

int memcmp(const void* a, const void* b, size_t count) {
    if (count == 0) return 0;
    const uint8_t* left = static_cast<const uint8_t*>(a);
    const uint8_t* right = static_cast<const uint8_t*>(b);
    bool equal;
    __asm__ volatile("addr32 repe cmpsb" : "+S"(left), "+D"(right), "+c"(count), "=@ccz"(equal) : : "memory");
    if (equal) return 0;
    return left[-1] < right[-1] ? -1 : 1;
}

void* memchr(const void* from, int byte, size_t count) {
    if (count == 0) return nullptr;
    const uint8_t* at = static_cast<const uint8_t*>(from);
    bool found;
    __asm__ volatile("addr32 repne scasb" : "+D"(at), "+c"(count), "=@ccz"(found) : "a"(byte) : "memory");
    return found ? const_cast<uint8_t*>(at - 1) : nullptr;
}

void* memrchr(const void* from, int byte, size_t count) {
    if (count == 0) return nullptr;
    const uint8_t* at = static_cast<const uint8_t*>(from) + count - 1;
    bool found;
    __asm__ volatile("std\n\taddr32 repne scasb\n\tcld" : "+D"(at), "+c"(count), "=@ccz"(found) : "a"(byte) : "memory");
    return found ? const_cast<uint8_t*>(at + 1) : nullptr;
}

// The runs of a byte (byte_runs.h): repe scasd over whole double words, then
// repe scasb over the bytes left and the double word the run ends in, which
// costs DOS a quarter of a byte-wise scan.
size_t LeadingByteRun(const void* from, int byte, size_t count) {
    const uint8_t* at = static_cast<const uint8_t*>(from);
    const uint8_t* end = at + count;
    size_t words = count / 4;
    bool allMatch = true;
    if (words != 0) {
        uint32_t pattern = 0x01010101u * static_cast<uint8_t>(byte);
        __asm__ volatile("addr32 repe scasl" : "+D"(at), "+c"(words), "=@ccz"(allMatch) : "a"(pattern) : "memory");
        if (!allMatch) at -= 4;
    }
    size_t left = static_cast<size_t>(end - at);
    if (left == 0) return count;
    const uint8_t* scan = at;
    __asm__ volatile("addr32 repe scasb" : "+D"(scan), "+c"(left), "=@ccz"(allMatch) : "a"(byte) : "memory");
    return allMatch ? count : static_cast<size_t>(scan - 1 - static_cast<const uint8_t*>(from));
}

size_t TrailingByteRun(const void* from, int byte, size_t count) {
    const uint8_t* start = static_cast<const uint8_t*>(from);
    const uint8_t* at = start + count;  // one past the bytes still to scan
    size_t words = count / 4;
    bool allMatch = true;
    if (words != 0) {
        uint32_t pattern = 0x01010101u * static_cast<uint8_t>(byte);
        const uint8_t* word = at - 4;
        __asm__ volatile("std\n\taddr32 repe scasl\n\tcld"
                         : "+D"(word), "+c"(words), "=@ccz"(allMatch)
                         : "a"(pattern)
                         : "memory");
        at = allMatch ? word + 4 : word + 8;
    }
    size_t left = static_cast<size_t>(at - start);
    if (left == 0) return count;
    const uint8_t* scan = at - 1;
    __asm__ volatile("std\n\taddr32 repe scasb\n\tcld"
                     : "+D"(scan), "+c"(left), "=@ccz"(allMatch)
                     : "a"(byte)
                     : "memory");
    return allMatch ? count : static_cast<size_t>(start + count - (scan + 2));
}
}
