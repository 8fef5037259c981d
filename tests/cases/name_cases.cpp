// Names in KESTRUM.CFG that break a rule: the error each rule gives, and
// where the check that the file exists answers first. That check opens the
// name to read, under DOS by its first 79 characters, and takes every failure
// for a missing file; so a name DOS refuses ends with the "not found" message
// and status 0, and the rule's own number shows only for a name whose first
// 79 characters name a file that exists. On the host, where a file may be
// called A.B.C or callerid.ttyS0, the check looks at the whole name, and a
// name the host holds a file of is used as it stands.
#include <string>

#include "tests/cases/case_groups.h"

namespace cases {
namespace {

std::string Repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// 79 characters that name LOGS\FE.LOG: all that the check looks at, so that
// whatever follows is seen by the opening alone.
const std::string kChecked79 = Repeated(".\\", 34) + "LOGS\\FE.LOG";
const std::string kBatch = "GO\r\n";
const std::string kForbidden = "\"+,:;<=>[]|";

// `log` named on line 1 (or `batch` on line 2), beside FE.LOG, LOGS\FE.LOG,
// BBSBATCH.BAT and the `extra` files; the batch file as it was afterwards.
RunCase Named(const std::string& name, const std::string& what, const std::string& log, const std::string& batch,
              int status, const std::string& output, Where where, std::vector<CaseFile> extra) {
    std::vector<CaseFile> files = {{"KESTRUM.CFG", Configuration(log, batch, "BBS")},
                                   {"FE.LOG", kWorkedLog},
                                   {"LOGS/FE.LOG", kWorkedLog},
                                   {"BBSBATCH.BAT", kBatch}};
    files.insert(files.end(), extra.begin(), extra.end());
    return {name, what, files, status, output, Batch(kBatch), where};
}

RunCase NamedLog(const std::string& name, const std::string& what, const std::string& log, int status,
                 const std::string& output, Where where = Where::Both, std::vector<CaseFile> extra = {}) {
    return Named(name, what, log, "BBSBATCH.BAT", status, output, where, std::move(extra));
}

RunCase NamedBatch(const std::string& name, const std::string& what, const std::string& batch, int status,
                   const std::string& output, Where where = Where::Both, std::vector<CaseFile> extra = {}) {
    return Named(name, what, "FE.LOG", batch, status, output, where, std::move(extra));
}

}  // namespace

std::string NameOfFullLength(const std::string& existing, int depth, size_t fullLength) {
    std::string name = "\\" + Repeated(".\\", static_cast<int>(78 - existing.size()) / 2) + existing;
    name += Repeated("\\..", depth);
    size_t left = fullLength - 2;  // after "C:"
    while (left > 13) {
        name += "\\ABCDEFGH";
        left -= 9;
    }
    // The last component: "\" and 4 to 12 characters, in 8.3 form.
    size_t last = left - 1;
    name += "\\" + (last <= 8 ? std::string(last, 'E') : std::string(last - 4, 'E') + ".LOG");
    return name;
}

std::vector<RunCase> NameCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    RunCase whole = NamedLog("NAME79", "a name of 79 characters is looked for whole", kChecked79, 0, "");
    whole.after = Batch("GO BBS 5550188\r\n");
    add(whole);

    // Names DOS refuses, and the host finds no file by: the check answers.
    add(NamedLog("NOWILD", "a wildcard: the log's message, status 0", "FE.*", 0, kLogMessage));
    add(NamedLog("NODOTS", "two dots (A.B.C, with A.B there): the log's message", "A.B.C", 0, kLogMessage, Where::Both,
                 {{"A.B", kWorkedLog}}));
    add(NamedLog("NODOT1", "a name beginning with a dot (.LOG, with LOG there): the log's message", ".LOG", 0,
                 kLogMessage, Where::Both, {{"LOG", kWorkedLog}}));
    for (size_t i = 0; i < kForbidden.size(); ++i) {
        std::string name = std::string("FE") + kForbidden[i] + ".LOG";
        add(NamedLog("NOCH" + std::to_string(i + 1), name + " (FE there): the log's message", name, 0, kLogMessage,
                     Where::Both, {{"FE", kWorkedLog}}));
    }
    add(NamedLog("NOLONG", "a name past 129 characters whose first 79 name no file: the log's message",
                 Repeated("ABCDEFGH\\", 15) + "FE.LOG", 0, kLogMessage));
    add(NamedLog("NODIR", "a directory that does not exist: the log's message", "NODIR\\FE.LOG", 0, kLogMessage));
    add(NamedLog("NOLOGDIR", "a directory named as the log: the log's message", "LOGS", 0, kLogMessage));
    add(NamedBatch("NOBATDIR", "a directory named as the batch file: the batch file's message", "LOGS", 0,
                   kBatchMessage));
    add(NamedLog("NODRIVE", "a drive that does not exist: the log's message", "Q:FE.LOG", 0, kLogMessage));
    add(NamedBatch("NOBATCH", "an empty batch name: the batch file's message", "", 0, kBatchMessage));
    const char* kServiceDevices[] = {"COM1:", "COM2:", "LPT1:", "LPT2:", "LPT3:", "PIPE:", "SCRN:", "CONS:"};
    for (size_t i = 0; i < std::size(kServiceDevices); ++i) {
        add(NamedLog("NODEV" + std::to_string(i + 1), std::string(kServiceDevices[i]) + " as the log: its message",
                     kServiceDevices[i], 0, kLogMessage));
    }
    add(NamedBatch("NOKYBD", "KYBD: as the batch file: its message", "KYBD:", 0, kBatchMessage));

    // Names whose first 79 characters name LOGS\FE.LOG, the rest going back
    // from it: under DOS, whose check looks at those alone, each rule's
    // number. The host's check looks at the whole name, as its opening does:
    // the log's message.
    for (size_t i = 0; i < kForbidden.size(); ++i) {
        std::string name = std::string("FE") + kForbidden[i] + ".LOG";
        add(NamedLog("BADCH" + std::to_string(i + 1), name + " after 79 characters: error 64",
                     kChecked79 + "\\..\\" + name, 255, Report(64), Where::DosOnly));
    }
    add(NamedLog("BADWILD", "a wildcard after 79 characters: error 64", kChecked79 + "\\..\\FE.*", 255, Report(64),
                 Where::DosOnly));
    add(NamedLog("BADDOTS", "two dots after 79 characters: error 64", kChecked79 + "\\..\\A.B.C", 255, Report(64),
                 Where::DosOnly));
    add(NamedLog("BADDOT1", "a name beginning with a dot after 79 characters: error 64", kChecked79 + "\\..\\.LOG", 255,
                 Report(64), Where::DosOnly));
    add(NamedLog("BADROOT", ".. above the root after 79 characters: error 64",
                 kChecked79 + Repeated("\\..", 30) + "\\FE.LOG", 255, Report(64), Where::DosOnly));
    add(NamedLog("BADLONG", "a full name past 129 characters after 79: error 64",
                 kChecked79 + "\\..\\" + Repeated("ABCDEFGH\\", 13) + "FE.LOG", 255, Report(64), Where::DosOnly));
    add(NamedLog("BADDIR", "a directory that does not exist after 79 characters: error 76",
                 kChecked79 + "\\..\\NODIR\\FE.LOG", 255, Report(76), Where::DosOnly));
    add(NamedLog("BADBELOW", "a path going on below the file after 79 characters: error 76", kChecked79 + "\\X", 255,
                 Report(76), Where::DosOnly));
    add(NamedBatch("BADBDIR", "a batch name: a directory that does not exist after 79 characters: error 76",
                   kChecked79 + "\\..\\NODIR\\BBSBATCH.BAT", 255, Report(76), Where::DosOnly));
    add(NamedBatch("BADBWILD", "a batch name: a wildcard after 79 characters: error 64", kChecked79 + "\\..\\*.BAT",
                   255, Report(64), Where::DosOnly));

    add(NamedLog("HOSTB79", "a name whose first 79 characters name a file, and the whole none: the log's message",
                 kChecked79 + "\\..\\FE+.LOG", 0, kLogMessage, Where::HostOnly));

    // A full name of 129 characters is opened (and its directories do not
    // exist), one of 130 is refused, under DOS, through the case's own
    // LOGS\FE.LOG. DOSBox and the Enhanced DR-DOS kernel answer the opening
    // with "path not found", FreeDOS's kernel with "file not found" (53): the
    // kernels' bed shows it. A host's names are as long as its paths.
    add(NamedLog("DOS129", "a full name of 129 characters is opened: error 76",
                 NameOfFullLength("DOS129\\LOGS\\FE.LOG", 3, 129), 255, Report(76), Where::DosBoxOnly));
    add(NamedLog("DOS130", "a full name of 130 characters: error 64", NameOfFullLength("DOS130\\LOGS\\FE.LOG", 3, 130),
                 255, Report(64), Where::DosOnly));

    // ".." above the root: the host's check, like DOSBox's, stays at the
    // root, and the opening refuses the name; a real kernel's check refuses it.
    add(NamedLog("HOSTROOT", ".. above the root: error 64", Repeated("..\\", 20) + "DEV\\NULL", 255, Report(64),
                 Where::HostOnly));
    add(NamedLog("BOXROOT", ".. above the root: error 64", "..\\..\\BOXROOT\\FE.LOG", 255, Report(64),
                 Where::DosBoxOnly));
    add(NamedLog("DOSROOT", ".. above the root: the log's message", "..\\..\\DOSROOT\\FE.LOG", 0, kLogMessage,
                 Where::KernelOnly));

    // Files the host holds by names DOS would refuse or cut, used as they
    // stand: long ones, many dots, any character, a directory of a long name
    // and a path through many such, whatever its length.
    const std::string kDeep = Repeated("A Directory Named At Length/", 8);
    const std::pair<const char*, std::string> kHostNames[] = {
        {"HOSTDOTS", "A.B.C"},
        {"HOSTCHAR", "FE+.LOG"},
        {"HOSTDOT1", ".LOG"},
        {"HOSTTTY", "callerid.ttyS0"},
        {"HOSTMANY", "mgetty.log.ttyS0"},
        {"HOSTLONG", "LongDirectory/fe.log"},
        {"HOSTDEEP", kDeep + "callerid.ttyS0"},
    };
    for (const auto& [name, log] : kHostNames) {
        RunCase c = NamedLog(name, "a log named " + log + " on the host: stamped", log, 0, "", Where::HostOnly,
                             {{log, kWorkedLog}});
        c.after = Batch("GO BBS 5550188\r\n");
        add(c);
    }
    RunCase batch = NamedBatch("HOSTBAT", "a batch file named node2.door.sh on the host: stamped", "node2.door.sh", 0,
                               "", Where::HostOnly, {{"node2.door.sh", kBatch}});
    batch.after = {{"node2.door.sh", "GO BBS 5550188\r\n"}};
    add(batch);
    add(NamedLog("HOSTCOM1", "a log file named COM1:: error 80", "COM1:", 255, Report(80), Where::HostOnly,
                 {{"COM1:", kWorkedLog}}));
    add(NamedBatch("HOSTPIPE", "a batch file named PIPE:: error 80", "PIPE:", 255, Report(80), Where::HostOnly,
                   {{"PIPE:", kBatch}}));
    add(NamedLog("HOSTSCRN", "a log file named SCRN:: error 54", "SCRN:", 255, Report(54), Where::HostOnly,
                 {{"SCRN:", kWorkedLog}}));
    add(NamedBatch("HOSTCONS", "a batch file named CONS:: error 54", "CONS:", 255, Report(54), Where::HostOnly,
                   {{"CONS:", kBatch}}));
    add({"BADNAME",
         "a batch name the full-name rules would cut, used as the host has it",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "LOGFILE12.BAT", "BBS")},
          {"FE.LOG", kWorkedLog},
          {"LOGFILE12.BAT", "GO\r\n"}},
         0,
         "",
         {{"LOGFILE12.BAT", "GO BBS 5550188\r\n"}},
         Where::HostOnly});
    add(NamedBatch("DOSLONG", "LOGFILE12.BAT, which the check cuts to LOGFILE1.BAT: error 64", "LOGFILE12.BAT", 255,
                   Report(64), Where::DosOnly, {{"LOGFILE1.BAT", kBatch}}));
    return all;
}

}  // namespace cases
