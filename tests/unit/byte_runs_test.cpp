// The host's runs of a byte (whole words, four at a time) against a count
// made byte by byte; RUNTEST.COM checks the DOS build's the same way.
#include <gtest/gtest.h>

#include "tests/byte_runs_check.h"

namespace {

TEST(ByteRuns, CountAsAByteByByteCountDoes) {
    ByteRunMismatch mismatch = CheckByteRuns();
    EXPECT_FALSE(mismatch.found) << (mismatch.trailing ? "trailing" : "leading") << " run of byte "
                                 << int{mismatch.byte} << " at offset " << int{mismatch.offset} << " in "
                                 << int{mismatch.count} << " bytes: " << int{mismatch.answered} << " where "
                                 << int{mismatch.run};
}

}  // namespace
