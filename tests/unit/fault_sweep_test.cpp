// Every DOS service a run calls, failed (and, apart, struck by a critical
// error) at its first call, its second, and so on until the run no longer
// makes that many: after each run, what every end promises still holds.
#include <gtest/gtest.h>

#include "platform/dos/dos_blocks.h"
#include "tests/report_text.h"
#include "tests/shown.h"
#include "tests/unit/harness.h"

namespace {

const std::string kBatch = "GO\r\nLINE 2\r\n";
const std::string kStamped = "GO BBS 555-555-0142\r\n";

// A log of three blocks and more, so that lines are passed over.
std::string Log(uint16_t blockSize) {
    std::string log = "12-22-26 10:41:07 [MDM]  RING\r\n12-22-26 10:41:07 [MDM]  NMBR = 5555550142\r\n";
    while (log.size() < 4u * blockSize) log += "12-22-26 10:41:08 [FE]   Front end waiting for call\r\n";
    return log;
}

struct SweptFault {
    const char* what;
    sim::Injection injection;  // its call number set by the sweep
};

std::vector<SweptFault> FaultsOf(sim::Service service) {
    std::vector<SweptFault> faults = {
        {"access denied, sharing violation", {service, 1, false, 0, false, 5, 0x20}},
        {"general failure", {service, 1, false, 0, false, 0x1F, 0x1F}},
        {"drive not ready", {service, 1, true, 0x02, false}},
        {"write-protected", {service, 1, true, 0x00, false}},
        {"printer out of paper", {service, 1, true, 0x09, true}},
    };
    if (service == sim::Service::WriteFile) faults.push_back({"disk full", {service, 1, false, 0, false, 0, 0, 0}});
    if (service == sim::Service::OpenFile) {
        sim::Injection missing{service, 1, false, 0, false, kDosFileNotFound, kDosFileNotFound};
        missing.repeat = 2;
        faults.push_back({"file not found, at the next call too", missing});
    }
    return faults;
}

// The number the table of error numbers gives when `fault` strikes a call of
// `service` (an open in `openMode`), written apart from the program's table:
// a service the program calls for two purposes whose numbers differ is none
// here.
int TableNumber(sim::Service service, uint8_t openMode, const sim::Injection& fault) {
    if (fault.critical) {
        switch (fault.criticalCode) {
            case kCriticalWriteProtected:
                return 70;
            case kCriticalBadUnit:
                return 68;
            case kCriticalNotReady:
                return fault.characterDevice ? 24 : 71;
            case kCriticalUnknownMedia:
                return fault.characterDevice ? 57 : 72;
            case kCriticalOutOfPaper:
                return 27;
            case kCriticalWriteFault:
                return 25;
            default:
                return 57;
        }
    }
    bool violation = fault.code == kDosAccessDenied && (fault.extended == 0x20 || fault.extended == 0x21);
    switch (service) {
        case sim::Service::OpenFile: {
            bool writes = (openMode & 7) != 0;
            if (violation) return 70;
            if (fault.code == kDosPathNotFound) return 76;
            if (fault.code == kDosTooManyOpenFiles) return 67;
            if (fault.code == kDosAccessDenied) return 75;
            return writes ? 67 : 53;
        }
        case sim::Service::CreateFile:
            return fault.code == kDosAccessDenied && fault.extended != 0x52 ? 75 : 67;
        case sim::Service::ReadFile:
        case sim::Service::CloseFile:
            return violation ? 70 : 75;
        case sim::Service::WriteFile:
            if (fault.shortCount == 0) return 61;
            return violation ? 70 : 75;
        case sim::Service::MoveToEnd:
        case sim::Service::MoveTo:
            return 63;
        case sim::Service::GetDeviceInformation:
            return 75;
        case sim::Service::SetDeviceInformation:
        case sim::Service::DirectConsoleOutput:
            return 57;
        case sim::Service::GetDiskSpace:
        case sim::Service::GetCurrentDirectory:
            return 68;
        // The new file of the rewrite: a refused 5Bh, or 41h of one a stopped
        // run left, sends the rewrite in place; 41h of the old file and 56h
        // give the table's numbers.
        case sim::Service::CommitFile:
            return violation ? 70 : 75;
        case sim::Service::DeleteFile:
        case sim::Service::RenameFile:
            if (violation) return 70;
            return fault.code == kDosPathNotFound ? 76 : 75;
        default:
            return -1;
    }
}

// The open mode of the service's `call`th open, or 0.
uint8_t OpenMode(const sim::Dos& dos, sim::Service service, int call) {
    if (service != sim::Service::OpenFile || call > static_cast<int>(dos.opens.size())) return 0;
    const std::string& open = dos.opens[call - 1];
    return static_cast<uint8_t>(std::stoi(open.substr(open.size() - 2), nullptr, 16));
}

bool WriteOpened(const sim::Dos& dos) {
    for (const std::string& open : dos.opens) {
        if (open == "C:\\BATCH.BAT 01") return true;
    }
    return false;
}

size_t Reports(const std::string& output) {
    size_t count = 0;
    for (size_t at = output.find("occurred in module"); at != std::string::npos;
         at = output.find("occurred in module", at + 1)) {
        ++count;
    }
    return count;
}

TEST(FaultSweep, EveryServiceFailedAtEveryCallEndsAsPromised) {
    int runs = 0;
    for (uint16_t blockSize : {kDosSlotBlockSize, kDosFirstSlotBlockSize, uint16_t{0xFE00}}) {
        for (sim::Service service : sim::kFailableServices) {
            for (SweptFault fault : FaultsOf(service)) {
                for (int call = 1;; ++call) {
                    sim::Dos& dos = sim::Reset();
                    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
                    dos.diskReadBlockSize = blockSize;
                    sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\nBATCH.BAT\r\nBBS\r\n");
                    sim::AddFile("C:\\FE.LOG", Log(blockSize));
                    sim::AddFile("C:\\BATCH.BAT", kBatch);
                    fault.injection.call = call;
                    dos.injections = {fault.injection};
                    int status = RunProgramOnSim();
                    if (!dos.injections[0].fired) {  // the run makes fewer calls
                        dos.injections.clear();
                        break;
                    }
                    ++runs;
                    std::string where = std::string(sim::FunctionOf(service)) + " " + fault.what + " at call " +
                                        std::to_string(call) + ", blocks of " + std::to_string(blockSize);

                    ASSERT_TRUE(status == 0 || status == 255) << where << ": status " << status;
                    std::string batch = sim::FileBytes("C:\\BATCH.BAT");
                    std::string newFile = sim::FileBytes("C:\\BATCH.$$$");
                    bool succeeded = status == 0 && !dos.screenTouched && dos.standardOutput.empty();
                    // The rewrite's new file is left only where the old one
                    // is gone, and then it holds the stamped line.
                    if (newFile != "<missing>") {
                        EXPECT_EQ(batch, "<missing>") << where << ": BATCH.$$$ left beside the batch file";
                        EXPECT_EQ(newFile, kStamped) << where;
                    }
                    if (succeeded) {
                        EXPECT_EQ(batch, kStamped) << where;
                    } else if (!WriteOpened(dos)) {
                        EXPECT_EQ(batch, kBatch) << where << ": the rewrite had not begun";
                    } else if (batch == "<missing>") {
                        EXPECT_EQ(newFile, kStamped) << where << ": the batch file lost";
                    } else if (fault.injection.code == kDosFileNotFound) {
                        // DOS said the batch file was gone when it was to be
                        // written: the run made it anew, empty, before the
                        // opening failed again.
                        EXPECT_TRUE(batch == kBatch || batch == "") << where << ": " << Shown(batch);
                    } else {
                        // Any other failure strikes before the write (the
                        // room asked, the file put back at its start) or
                        // after it.
                        EXPECT_TRUE(batch == kBatch || batch == kStamped) << where << ": " << Shown(batch);
                    }
                    EXPECT_LE(Reports(dos.standardOutput), 1u) << where << ": " << dos.standardOutput;
                    // A report gives the table's number for what struck; a
                    // fault the run goes on after (a probe, a room check that
                    // cannot be answered) gives none.
                    if (Reports(dos.standardOutput) == 1) {
                        EXPECT_EQ(ReportedNumberIn(dos.standardOutput),
                                  TableNumber(service, OpenMode(dos, service, call), fault.injection))
                            << where << ": " << dos.standardOutput;
                    }
                    // The stamped line is short, so every write is the close's
                    // write-out: once one fails the run, the end does not try it
                    // again.
                    if (service == sim::Service::WriteFile && status == 255) {
                        EXPECT_EQ(dos.calls[service], call) << where;
                    }
                    // A handle whose close DOS refused may stay open.
                    EXPECT_LE(dos.OpenFileHandles(), service == sim::Service::CloseFile ? 1 : 0) << where;
                    for (uint8_t interrupt : {0x00, 0x04, 0x24}) {
                        EXPECT_EQ(dos.vectors[interrupt].segment, 0xF000) << where << ", vector " << int(interrupt);
                        EXPECT_EQ(dos.vectors[interrupt].offset, interrupt * 4)
                            << where << ", vector " << int(interrupt);
                    }
                    EXPECT_TRUE(dos.breakChecking) << where;
                    ASSERT_LT(call, 200) << where << ": the sweep does not end";
                }
            }
        }
    }
    EXPECT_GT(runs, 0);
}

}  // namespace
