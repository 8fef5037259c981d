// The switches on the simulated DOS: each one touches no file, whatever the
// run meets, and a word that spells none is refused before any file is looked
// at. What a trial run shows: trial_run_test.cpp.
#include <gtest/gtest.h>

#include "tests/cases/case_files.h"
#include "tests/unit/setups.h"

namespace {

using cases::At26;

const std::string kCall = At26("RING") + At26("NMBR = 5555550142");

// Words that look like switches and spell none: each is refused, and no file
// is so much as looked at.
const std::vector<std::vector<std::string>> kRefusedWords = {
    {"-x"}, {"/T/V"}, {"-nV"}, {"-"}, {"/"}, {"--helpme"}, {"BBS", "/T", "-x"}, {"/tx"},
};

TEST(Switches, NoSwitchWritesAFileWhateverTheRunMeets) {
    std::vector<std::vector<std::string>> kSwitchWords = {
        {"/?"}, {"-h"},        {"--help"},    {"/v"},     {"-V"},       {"--version"}, {"/T"},       {"/t"},
        {"-n"}, {"--dry-run"}, {"BBS", "/T"}, {"", "-n"}, {"-e", "-n"}, {"/E", "/T"},  {"/e", "/?"},
    };
    kSwitchWords.insert(kSwitchWords.end(), kRefusedWords.begin(), kRefusedWords.end());
    for (const Arrangement& setup : SetupsOfEveryEnd()) {
        for (const std::vector<std::string>& words : kSwitchWords) {
            sim::Dos& dos = Arrange(setup, words);
            std::map<std::string, sim::File> before = dos.files;
            RunProgramOnSim();
            sim::TakeUnfiredInjections();  // only a trial run reads the log
            std::string shown = std::string(setup.what) + ", " + words.back();
            EXPECT_EQ(dos.calls[sim::Service::WriteFile], 0) << shown;
            EXPECT_EQ(dos.calls[sim::Service::CreateFile], 0) << shown;
            ASSERT_EQ(dos.files.size(), before.size()) << shown;
            for (const auto& [name, file] : before)
                EXPECT_EQ(dos.files[name].bytes, file.bytes) << shown << ": " << name;
        }
    }
}

TEST(Switches, ARefusedWordEndsTheRunBeforeAnyFileIsLookedAt) {
    for (const std::vector<std::string>& words : kRefusedWords) {
        sim::Dos& dos = Arrange({"a run that stamps", kCall, "GO\r\n"}, words);
        dos.standardOutputInfo = sim::kConsoleDeviceWord;
        dos.keysAfterPrompt = {"x"};
        EXPECT_EQ(RunProgramOnSim(), 255) << words.back();
        EXPECT_EQ(dos.calls[sim::Service::OpenFile], 0) << words.back();
        EXPECT_EQ(dos.standardOutput, "No such switch: \"" + words.back() + "\". /? or --help shows the usage.\r\n");
        EXPECT_EQ(dos.keysRead, 0) << words.back();
        dos.keysAfterPrompt.clear();
    }
}

}  // namespace
