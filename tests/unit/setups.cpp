#include "tests/unit/setups.h"

#include "tests/cases/case_files.h"

sim::Dos& Arrange(const Arrangement& setup, const std::vector<std::string>& words) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    dos.commandWords = words;
    sim::AddFile("C:\\KESTRUM.CFG", cases::Configuration("FE.LOG", "BBSBATCH.BAT", setup.marker));
    if (setup.log != kMissing) sim::AddFile("C:\\FE.LOG", setup.log);
    sim::AddFile("C:\\BBSBATCH.BAT", setup.batch);
    setup.arrange(dos);
    return dos;
}

Outcome RunWith(const Arrangement& setup, const std::vector<std::string>& words) {
    sim::Dos& dos = Arrange(setup, words);
    int status = RunProgramOnSim();
    return {status, ReportedNumber(), dos.standardOutput};
}

std::vector<Arrangement> SetupsOfEveryEnd() {
    const std::string kCall = cases::At26("RING") + cases::At26("NMBR = 5555550142");
    return {
        {"a run that stamps", kCall, "GO\r\n"},
        {"an empty batch file", kCall, ""},
        {"a missing log", kMissing, "GO\r\n"},
        {"a disk too full for the stamped line", kCall, std::string(2040, 'x') + "\r\n",
         [](sim::Dos& dos) { dos.diskFree = 0; }},
        {"a critical error while the log is read", kCall, "GO\r\n",
         [](sim::Dos& dos) {
             dos.injections.push_back({sim::Service::ReadFile, 1, true, 2});
         }},
        {"a read-only batch file", kCall, "GO\r\n",
         [](sim::Dos& dos) { dos.files["C:\\BBSBATCH.BAT"].readOnly = true; }},
        // The seventh opening: KESTRUM.CFG's probe and opening, the log's and
        // the batch file's probes, the log's opening, the batch file's to
        // read, then the one to write.
        {"a batch file another program holds open to write", kCall, "GO\r\n",
         [](sim::Dos& dos) {
             dos.injections.push_back({sim::Service::OpenFile, 7, false, 0, false, kDosAccessDenied, 0x20});
         }},
    };
}
