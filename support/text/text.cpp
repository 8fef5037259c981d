#include "support/text/text.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/text/bytes.h"

// Each non-empty Text owns the bytes [start, start + length) of Memory, with no
// room to spare. Blocks are taken at Top; the holes that shrinking and
// clearing leave below it are won back by sliding the blocks down when room
// runs out. So a value needs room exactly while it is live, and error 14 comes
// when, and only when, the live values would pass kTextMemorySize.
namespace {

constexpr uint8_t kKnownTextLimit = 16;

// Its bytes are read only where a value has written them, so the start-up
// need not clear them.
[[gnu::section(".bss.noinit")]] uint8_t Memory[kTextMemorySize];
Text* KnownTexts[kKnownTextLimit];
uint8_t KnownTextCount;
uint16_t Top;        // no block reaches above it
uint32_t LiveBytes;  // the sum of all lengths

void Know(Text& text) {
    if (text.known) return;
    if (KnownTextCount == kKnownTextLimit) FatalError(kInternalTooManyTexts);
    KnownTexts[KnownTextCount++] = &text;
    text.known = true;
}

bool EndsAtTop(const Text& text) {
    return text.length != 0 && text.start + text.length == Top;
}

void SortBlocksByStart(Text** blocks, uint8_t count) {
    for (uint8_t i = 1; i < count; ++i) {
        Text* moving = blocks[i];
        uint8_t j = i;
        for (; j > 0 && blocks[j - 1]->start > moving->start; --j) blocks[j] = blocks[j - 1];
        blocks[j] = moving;
    }
}

void Compact() {
    Text* blocks[kKnownTextLimit];
    uint8_t count = 0;
    for (uint8_t i = 0; i < KnownTextCount; ++i) {
        if (KnownTexts[i]->length != 0) blocks[count++] = KnownTexts[i];
    }
    SortBlocksByStart(blocks, count);
    uint16_t next = 0;
    for (uint8_t i = 0; i < count; ++i) {
        MoveBytes(Memory + next, Memory + blocks[i]->start, blocks[i]->length);
        blocks[i]->start = next;
        next = static_cast<uint16_t>(next + blocks[i]->length);
    }
    Top = next;
}

void Reverse(uint16_t from, uint16_t to) {
    while (from + 1 < to) {
        --to;
        uint8_t byte = Memory[from];
        Memory[from] = Memory[to];
        Memory[to] = byte;
        ++from;
    }
}

// After Compact: moves `text` above every other block, keeping all bytes.
void RotateToTop(Text& text) {
    uint16_t start = text.start;
    uint16_t middle = static_cast<uint16_t>(start + text.length);
    Reverse(start, middle);
    Reverse(middle, Top);
    Reverse(start, Top);
    for (uint8_t i = 0; i < KnownTextCount; ++i) {
        Text* other = KnownTexts[i];
        if (other->length != 0 && other->start > start) {
            other->start = static_cast<uint16_t>(other->start - text.length);
        }
    }
    text.start = static_cast<uint16_t>(Top - text.length);
}

// Makes the bytes after `text` free up to `newLength` in all, keeping its
// present bytes; the caller fills them and calls Commit.
void MakeRoom(Text& text, uint16_t newLength) {
    if (LiveBytes - text.length + newLength > kTextMemorySize) FatalError(kErrorTextMemoryFull);
    Know(text);
    if (text.length == 0) {
        if (Top + newLength > kTextMemorySize) Compact();
        text.start = Top;
    } else if (EndsAtTop(text)) {
        if (text.start + newLength > kTextMemorySize) Compact();
    } else if (Top + newLength <= kTextMemorySize) {
        CopyBytes(Memory + Top, Memory + text.start, text.length);
        text.start = Top;
    } else {
        Compact();
        RotateToTop(text);
    }
}

void Commit(Text& text, uint16_t newLength) {
    LiveBytes = LiveBytes - text.length + newLength;
    text.length = newLength;
    if (text.start + newLength > Top) Top = static_cast<uint16_t>(text.start + newLength);
}

void Shrink(Text& text, uint16_t newLength) {
    bool atTop = EndsAtTop(text);
    LiveBytes = LiveBytes - text.length + newLength;
    text.length = newLength;
    if (atTop) Top = static_cast<uint16_t>(text.start + newLength);
}

void AppendBytes(Text& target, const uint8_t* bytes, uint16_t count) {
    if (static_cast<uint32_t>(target.length) + count > kTextLimit) FatalError(kErrorTextTooLong);
    uint16_t newLength = static_cast<uint16_t>(target.length + count);
    MakeRoom(target, newLength);
    CopyBytes(Memory + target.start + target.length, bytes, count);
    Commit(target, newLength);
}

}  // namespace

RAISES_NO_ERROR TextView View(const Text& text) {
    return {Memory + text.start, text.length};
}

RAISES_NO_ERROR void Clear(Text& target) {
    Shrink(target, 0);
}

ENTRY_POINT void Assign(Text& target, TextView bytes) {
    NOTE_FAILING_CALL();
    Clear(target);
    AppendBytes(target, bytes.bytes, bytes.length);
}

ENTRY_POINT void AssignPart(Text& target, const Text& source, uint16_t first, uint16_t count) {
    NOTE_FAILING_CALL();
    uint16_t skip = first > 1 ? static_cast<uint16_t>(first - 1) : 0;
    uint16_t available = source.length > skip ? static_cast<uint16_t>(source.length - skip) : 0;
    uint16_t length = count < available ? count : available;
    if (&target == &source) {
        MoveBytes(Memory + target.start, Memory + target.start + skip, length);
        Shrink(target, length);
        return;
    }
    Clear(target);
    if (length == 0) return;
    MakeRoom(target, length);
    CopyBytes(Memory + target.start, Memory + source.start + skip, length);
    Commit(target, length);
}

ENTRY_POINT void Append(Text& target, TextView bytes) {
    NOTE_FAILING_CALL();
    AppendBytes(target, bytes.bytes, bytes.length);
}

ENTRY_POINT void Append(Text& target, const Text& source) {
    NOTE_FAILING_CALL();
    uint16_t count = source.length;
    if (static_cast<uint32_t>(target.length) + count > kTextLimit) FatalError(kErrorTextTooLong);
    uint16_t newLength = static_cast<uint16_t>(target.length + count);
    MakeRoom(target, newLength);
    // Room is made first: it may have moved the source.
    MoveBytes(Memory + target.start + target.length, Memory + source.start, count);
    Commit(target, newLength);
}

void AppendPiece(Text& target, const uint8_t* bytes, uint16_t count) {
    uint16_t room = RoomToGather(target);
    if (static_cast<uint32_t>(target.length) + count > room) {
        FatalError(room < kTextLimit ? kErrorTextMemoryFull : kErrorTextTooLong);
    }
    AppendBytes(target, bytes, count);
}

uint16_t RoomToGather(const Text& target) {
    uint32_t memory = kTextMemorySize - (LiveBytes - target.length);
    return memory < kTextLimit ? static_cast<uint16_t>(memory) : kTextLimit;
}

namespace {

bool IsWordByte(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The column of the first occurrence of `sought` (not empty) beginning at
// column `from` or later and ending within `text`, or 0.
uint16_t OccurrenceFrom(TextView text, TextView sought, uint16_t from) {
    uint16_t first = from > 1 ? static_cast<uint16_t>(from - 1) : 0;
    if (text.length < first || text.length - first < sought.length) return 0;
    const uint8_t* at = text.bytes + first;
    const uint8_t* lastStart = text.bytes + text.length - sought.length;
    while (at <= lastStart) {
        at = FindByte(at, sought.bytes[0], static_cast<size_t>(lastStart - at) + 1);
        if (at == nullptr) return 0;
        if (SameBytes(at + 1, sought.bytes + 1, sought.length - 1u)) return static_cast<uint16_t>(at - text.bytes + 1);
        ++at;
    }
    return 0;
}

}  // namespace

RAISES_NO_ERROR bool OccursFrom(TextView text, TextView sought, uint16_t column) {
    if (sought.length == 0) return text.length >= column;
    return OccurrenceFrom(text, sought, column) != 0;
}

RAISES_NO_ERROR uint16_t WordColumnFrom(TextView text, TextView word, uint16_t column) {
    if (column == 0) column = 1;
    for (uint16_t from = column;;) {
        uint16_t at = OccurrenceFrom(text, word, from);
        if (at == 0 || at == column || !IsWordByte(text.bytes[at - 2])) return at;
        from = static_cast<uint16_t>(at + 1);
    }
}

RAISES_NO_ERROR void ResetTextMemory() {
    for (uint8_t i = 0; i < KnownTextCount; ++i) {
        KnownTexts[i]->start = 0;
        KnownTexts[i]->length = 0;
        KnownTexts[i]->known = false;
    }
    KnownTextCount = 0;
    Top = 0;
    LiveBytes = 0;
}
