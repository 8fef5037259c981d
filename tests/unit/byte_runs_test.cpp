// The host's runs of a byte (vectors, then words, then bytes) against a count
// made byte by byte, as RUNTEST.COM checks the DOS build's; and the work they
// do, which only the cost would show: a run is crossed by the widest loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/posix/host_bytes.h"
#include "tests/byte_runs_check.h"

namespace {

TEST(ByteRuns, CountAsAByteByByteCountDoes) {
    ByteRunMismatch mismatch = CheckByteRuns(2 * kHostByteRunStride + 3 * kHostByteRunWord);
    EXPECT_FALSE(mismatch.found) << (mismatch.trailing ? "trailing" : "leading") << " run of byte "
                                 << int{mismatch.byte} << " at offset " << int{mismatch.offset} << " in "
                                 << mismatch.count << " bytes, the rest "
                                 << (mismatch.beyond == RunBeyond::Byte ? "the byte" : "by turns") << ": "
                                 << mismatch.answered << " where " << mismatch.run;
}

// A run of every length near the loops' widths and a long one, at every
// alignment of a vector, from either end, ended by another byte or by the
// span: the word loop examines at most a stride's bytes, the byte loop at
// most a word's, and the stride loop the run and at most one stride more.
TEST(ByteRuns, TheWidestLoopCrossesTheRun) {
    const size_t kStride = kHostByteRunStride;
    const size_t kWord = kHostByteRunWord;
    const size_t kLengths[] = {
        0,     1,      kWord - 1, kWord, kWord + 1, kStride - 1, kStride, kStride + 1, 3 * kStride + 5 * kWord + 3,
        65024, 1 << 20};
    std::vector<uint8_t> area(16 + (1 << 20) + 16);
    for (uint8_t byte : {uint8_t{0x00}, uint8_t{0x1A}}) {
        for (size_t length : kLengths) {
            for (size_t offset = 0; offset < 16; ++offset) {
                for (bool trailing : {false, true}) {
                    for (bool ended : {false, true}) {
                        // The run, and the byte that ends it beside it.
                        size_t count = length + (ended ? 1 : 0);
                        uint8_t* from = area.data() + offset;
                        std::fill_n(area.data(), area.size(), uint8_t{'A'});
                        std::fill_n(from + (trailing && ended ? 1 : 0), length, byte);
                        HostByteRunWork = {};
                        size_t run = trailing ? RunOfByteBefore(from, byte, count) : RunOfByteAt(from, byte, count);
                        std::string shown = std::string(trailing ? "trailing" : "leading") + " run of " +
                                            std::to_string(length) + " of byte " + std::to_string(byte) +
                                            (ended ? ", ended" : ", the whole span") + ", offset " +
                                            std::to_string(offset);
                        ASSERT_EQ(run, length) << shown;
                        EXPECT_LE(HostByteRunWork.byBytes, kWord) << shown;
                        EXPECT_LE(HostByteRunWork.byWords, kStride) << shown;
                        EXPECT_LE(HostByteRunWork.byStrides, length + kStride) << shown;
                    }
                }
            }
        }
    }
}

}  // namespace
