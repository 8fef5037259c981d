#include "tests/blackbox/host_run.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

TemporaryDirectory::TemporaryDirectory() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/kestrum.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::string command = "chmod -R u+w '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
    if (system(command.c_str()) != 0) {
    }
}

bool Shell(const std::string& command, std::string* output, bool quiet) {
    FILE* pipe = popen((command + (quiet ? " 2>/dev/null" : " 2>&1")).c_str(), "r");
    if (pipe == nullptr) return false;
    std::string bytes;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof(block), pipe)) > 0) bytes.append(block, got);
    int status = pclose(pipe);
    if (output != nullptr) *output = bytes;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    Shell(command, &output, true);
    return output;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void LayOut(const std::string& directory, const std::vector<cases::CaseFile>& files) {
    mkdir(directory.c_str(), 0755);
    for (const cases::CaseFile& file : files) {
        for (size_t slash = file.name.find('/'); slash != std::string::npos; slash = file.name.find('/', slash + 1)) {
            mkdir((directory + "/" + file.name.substr(0, slash)).c_str(), 0755);
        }
        std::string path = directory + "/" + file.name;
        WriteFileBytes(path, file.bytes);
        if (file.readOnly) chmod(path.c_str(), 0444);
    }
}

RunResult RunIn(const std::string& program, const std::string& directory, Output where, int seconds,
                const std::vector<std::string>& arguments) {
    std::string outputPath = directory + ".stdout";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int input = open("/dev/null", O_RDONLY);
        int output = where == Output::DeviceFull ? open("/dev/full", O_WRONLY)
                                                 : open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || output < 0 || chdir(directory.c_str()) != 0) _exit(126);
        dup2(input, 0);
        dup2(output, 1);
        close(input);
        close(output);
        if (where == Output::Closed) close(1);
        alarm(static_cast<unsigned>(seconds));
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    RunResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    result.output = ReadFileBytes(outputPath);
    unlink(outputPath.c_str());
    return result;
}
