#include "tools/zip/deflate.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kWindow = 32768;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 258;
constexpr int kMaxChain = 256;
constexpr size_t kHashSize = 1 << 15;
constexpr size_t kNone = SIZE_MAX;

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits go out least significant first; Huffman codes most significant first.
class BitWriter {
  public:
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1U);
    }
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1U);
    }
    std::string Finished() {
        if (used_ != 0) out_ += static_cast<char>(pending_);
        used_ = 0;
        return out_;
    }

  private:
    void Bit(uint32_t bit) {
        pending_ = static_cast<uint8_t>(pending_ | (bit << used_));
        if (++used_ == 8) {
            out_ += static_cast<char>(pending_);
            pending_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    uint8_t pending_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of `symbol` (0 to 287).
void LiteralOrLength(BitWriter& out, uint32_t symbol) {
    if (symbol < 144) {
        out.Code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        out.Code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        out.Code(symbol - 256, 7);
    } else {
        out.Code(0xC0 + symbol - 280, 8);
    }
}

void Match(BitWriter& out, size_t length, size_t distance) {
    int code = 28;
    while (kLengthBase[code] > length) --code;
    LiteralOrLength(out, static_cast<uint32_t>(257 + code));
    out.Bits(static_cast<uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
    code = 29;
    while (kDistanceBase[code] > distance) --code;
    out.Code(static_cast<uint32_t>(code), 5);
    out.Bits(static_cast<uint32_t>(distance - kDistanceBase[code]), kDistanceExtra[code]);
}

size_t HashAt(const std::string& data, size_t at) {
    uint32_t a = static_cast<uint8_t>(data[at]);
    uint32_t b = static_cast<uint8_t>(data[at + 1]);
    uint32_t c = static_cast<uint8_t>(data[at + 2]);
    return ((a << 10) ^ (b << 5) ^ c) & (kHashSize - 1);
}

}  // namespace

std::string Deflated(const std::string& data) {
    BitWriter out;
    out.Bits(1, 1);  // the last block
    out.Bits(1, 2);  // of the fixed codes
    std::vector<size_t> head(kHashSize, kNone);
    std::vector<size_t> previous(kWindow, kNone);
    auto insert = [&](size_t at) {
        if (at + kMinMatch > data.size()) return;
        size_t hash = HashAt(data, at);
        previous[at % kWindow] = head[hash];
        head[hash] = at;
    };
    for (size_t at = 0; at < data.size();) {
        size_t bestLength = 0;
        size_t bestDistance = 0;
        if (at + kMinMatch <= data.size()) {
            size_t limit = std::min(kMaxMatch, data.size() - at);
            int chain = kMaxChain;
            for (size_t candidate = head[HashAt(data, at)];
                 candidate != kNone && at - candidate <= kWindow && chain-- > 0;
                 candidate = previous[candidate % kWindow]) {
                size_t length = 0;
                while (length < limit && data[candidate + length] == data[at + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - candidate;
                    if (length == limit) break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            Match(out, bestLength, bestDistance);
            for (size_t i = 0; i < bestLength; ++i) insert(at + i);
            at += bestLength;
        } else {
            LiteralOrLength(out, static_cast<uint8_t>(data[at]));
            insert(at);
            ++at;
        }
    }
    LiteralOrLength(out, 256);
    return out.Finished();
}
