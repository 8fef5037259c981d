// The host's runs of a byte (vectors, then words, then bytes) against a count
// made byte by byte; RUNTEST.COM checks the DOS build's the same way.
#include <gtest/gtest.h>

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

}  // namespace
