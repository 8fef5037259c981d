// Text values: 0 to 32,767 bytes, compared byte for byte, kept in one text
// memory of fixed size. The size is the same for every build, so every build
// meets the join limit (error 5) and a full memory (error 14) at the same
// lengths. This room is the text memory and what every room above it works
// on bytes with.
#pragma once

#include <stdint.h>

#include "support/dos/text_view.h"

constexpr uint16_t kTextLimit = 32767;
constexpr uint16_t kTextMemorySize = 36864;

// A text value. Its bytes live in the text memory, which moves them when it
// makes room; the memory keeps a pointer to every Text it has given room to, so
// a Text must have static storage, and cannot be copied: a copy would name
// bytes the memory does not know it names, and moves them from under it.
struct Text {
    uint16_t start;
    uint16_t length;
    bool known;

    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
};

template <uint16_t N>
inline TextView Literal(const char (&characters)[N]) {
    return {reinterpret_cast<const uint8_t*>(characters), static_cast<uint16_t>(N - 1)};
}

// The text's bytes, valid until any text value changes next.
TextView View(const Text& text);

void Clear(Text& target);
// `bytes` lie outside the text memory (a literal or a buffer).
void Assign(Text& target, TextView bytes);
// At most `count` characters of `source` from column `first` (counted from 1);
// `source` may be `target` itself.
void AssignPart(Text& target, const Text& source, uint16_t first, uint16_t count);
void Append(Text& target, TextView bytes);
void Append(Text& target, const Text& source);

// Whether `sought` occurs in `text` beginning at `column` or later and ending
// within it. An empty `sought` occurs wherever `column` lies within the text.
bool OccursFrom(TextView text, TextView sought, uint16_t column);
// The column at which `word` (not empty) first occurs in `text` as OccursFrom
// finds it, and where it begins a word: at `column` itself, or after a byte
// that is not an ASCII letter, digit or underscore. 0 when it occurs nowhere
// so: RINGING begins with RING, SPRINGFIELD and DDN_NMBR hold neither word.
uint16_t WordColumnFrom(TextView text, TextView word, uint16_t column);

// For the support services, gathering a line piece by piece: extends `target`
// without noting a call site of the program's own. It fails as if the bytes
// came one at a time: with 14 when the text memory runs out first, with 5 when
// the line limit does, so the size of the pieces never changes the error.
void AppendPiece(Text& target, const uint8_t* bytes, uint16_t count);
// The length `target` may reach while it is gathered: 32,767, or less when the
// text memory left beside the other values is smaller.
uint16_t RoomToGather(const Text& target);

// For a process that runs the core more than once (the tests): every text
// value empty and the memory free, as the loader leaves them. A real run
// starts so and never calls it.
void ResetTextMemory();
