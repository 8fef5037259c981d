// KESTRUM.CFG: three lines, the log's name, the batch file's and the marker,
// each read as a line of any ending; fewer lines are error 62.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> ConfigurationCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // How its lines may end, and what may stand before and after them.
    add({"CFG1",
         "a third line without a line end",
         {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS"}, {"FE.LOG", kWorkedLog}, {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         "",
         Batch("GO BBS 5550188\r\n")});
    add({"CFG5",
         "lines ended by LF alone, as a Unix editor saves them",
         {{"KESTRUM.CFG", "FE.LOG\nBBSBATCH.BAT\nBBS\n"}, {"FE.LOG", kWorkedLog}, {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         "",
         Batch("GO BBS 5550188\r\n")});
    // A KESTRUM.CFG that an editor saved as UTF-8, with its byte-order mark.
    for (const char* end : {"\r\n", "\n"}) {
        std::string e = end;
        add({e == "\n" ? "CFGBOM2" : "CFGBOM1",
             std::string("a byte-order mark before KESTRUM.CFG's first line, lines ended by ") +
                 (e == "\n" ? "LF" : "CR LF"),
             {{"KESTRUM.CFG",
               "\xEF\xBB\xBF"
               "FE.LOG" +
                   e + "BBSBATCH.BAT" + e + "BBS" + e},
              {"FE.LOG", kWorkedLog},
              {"BBSBATCH.BAT", "GO\r\n"}},
             0,
             "",
             Batch("GO BBS 5550188\r\n")});
    }
    add({"CFG2",
         "lines after the third, and a Ctrl-Z, change nothing",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS") + "NONE.LOG\r\n\x1a"
                                                                           "junk"},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         "",
         Batch("GO BBS 5550188\r\n")});

    // Each line as it stands: the names used as written, the marker compared
    // as written.
    add({"CFG10",
         "a space before the log's name is part of it",
         {{"KESTRUM.CFG", Configuration(" FE.LOG", "BBSBATCH.BAT", "BBS")},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         kLogMessage,
         Batch("GO\r\n")});
    add({"CFG8",
         "lower-case names find upper-case files, with / as separator",
         {{"KESTRUM.CFG", Configuration("logs/fe.log", "bbs/go.bat", "BBS")},
          {"LOGS/FE.LOG", kWorkedLog},
          {"BBS/GO.BAT", "GO\r\n"}},
         0,
         "",
         {{"BBS/GO.BAT", "GO BBS 5550188\r\n"}}});
    add({"CFG9",
         "upper-case names find lower-case files",
         {{"KESTRUM.CFG", Configuration("LOGS\\FE.LOG", "BBS\\GO.BAT", "BBS")},
          {"logs/fe.log", kWorkedLog},
          {"bbs/go.bat", "GO\r\n"}},
         0,
         "",
         {{"bbs/go.bat", "GO BBS 5550188\r\n"}},
         Where::Both});
    add({"CFG3",
         "an empty third line is an empty marker",
         {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n\r\n"},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", "D:\\BBS\\DOORS\\LAUNCH.EXE /N2\r\n"}},
         0,
         "",
         Batch(kLaunch + " 5550188\r\n")});
    add({"CFG11",
         "a marker keeps its case",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "bbs")},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", kLaunch + " BBS\r\n"}},
         0,
         "",
         Batch(kLaunch + " BBS BBS 5550188\r\n")});

    // Fewer than three lines.
    add({"CFG4",
         "two lines: error 62 before the log and the batch file are looked at",
         {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n"}},
         255,
         Report(62)});
    add({"CFG6", "an empty configuration: error 62", {{"KESTRUM.CFG", ""}}, 255, Report(62)});
    add({"CFG7",
         "a Ctrl-Z before the third line: error 62",
         {{"KESTRUM.CFG",
           "FE.LOG\r\nBBSBATCH.BAT\r\n\x1a"
           "BBS\r\n"}},
         255,
         Report(62)});
    return all;
}

}  // namespace cases
