// The full-name builder over arbitrary names: a built name stays within 129
// characters, is built again unchanged, and every refusal has the number of
// a rule.
#include "support/files/full_name.h"
#include "support/run/lifecycle.h"
#include "tests/fuzz/fuzz_harness.h"
#include "tests/sim/sim_dos.h"

namespace {

const char* const kDirectories[] = {"", "BBS", "BBS\\LOGS", "A\\B\\C\\D\\E\\F\\G\\H"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 400) return 0;
    sim::Dos& dos = sim::Reset();
    dos.currentDirectory['C'] = kDirectories[data[0] % 4];
    dos.currentDirectory['D'] = kDirectories[(data[0] / 4) % 4];
    std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
    sim::Run([&] {
        PrepareRun();
        FullName full{OsNameRoom(0), 0};
        uint16_t error = BuildFullName(ViewOf(name), full);
        if (error != 0) {
            FUZZ_CHECK(error == 52 || error == 64 || error == 68);
            return;
        }
        FUZZ_CHECK(full.length <= OsFullNameLimit());
        FUZZ_CHECK(full.bytes[full.length] == 0);
        FUZZ_CHECK(full.length >= 3 && full.bytes[1] == ':');
        std::string built(full.bytes, full.length);
        FullName again{OsNameRoom(1), 0};
        FUZZ_CHECK(BuildFullName(ViewOf(built), again) == 0);
        FUZZ_CHECK(std::string(again.bytes, again.length) == built);
    });
    return 0;
}
