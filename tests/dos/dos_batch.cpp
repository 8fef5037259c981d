#include "tests/dos/dos_batch.h"

#include "tests/blackbox/host_run.h"

namespace {

std::vector<cases::RunCase> CasesLeaving(cases::Where other) {
    std::vector<cases::RunCase> dos;
    for (const cases::RunCase& c : cases::RunCases()) {
        if (c.where != cases::Where::HostOnly && c.where != other) dos.push_back(c);
    }
    return dos;
}

}  // namespace

std::vector<cases::RunCase> DosCases() {
    return CasesLeaving(cases::Where::DosBoxOnly);
}

std::vector<cases::RunCase> DosBoxCases() {
    return CasesLeaving(cases::Where::KernelOnly);
}

const cases::RunCase& DosCase(const std::string& name) {
    static const std::vector<cases::RunCase> all = DosCases();
    for (const cases::RunCase& c : all) {
        if (c.name == name) return c;
    }
    ADD_FAILURE() << "no case " << name << " in the table";
    return all.front();
}

void Line(std::string& batch, const std::string& text) {
    batch += text + "\r\n";
}

// Without %ERRORLEVEL% the status is found by a chain of tests. A
// redirection on a line whose test fails still empties (or makes) its file,
// so the chain sets a variable and one line writes it.
void RecordStatus(std::string& batch, const std::string& file, Interpreter interpreter) {
    if (interpreter == Interpreter::FreeCom) {
        Line(batch, "echo %ERRORLEVEL%>" + file);
        return;
    }
    Line(batch, "set ST=none");
    for (int level = 0; level < 255; ++level) {
        Line(batch, "if errorlevel " + std::to_string(level) + " if not errorlevel " + std::to_string(level + 1) +
                        " set ST=" + std::to_string(level));
    }
    Line(batch, "if errorlevel 255 set ST=255");
    Line(batch, "echo %ST%>" + file);
}

void AddCases(std::string& batch, const std::string& root, const std::vector<cases::RunCase>& all,
              Interpreter interpreter) {
    for (const cases::RunCase& c : all) {
        LayOut(root + "/" + c.name, c.files);
        Line(batch, "cd \\" + c.name);
        std::string command = "\\KESTRUM.COM";
        for (const std::string& argument : c.arguments) command += " " + argument;
        for (int run = 0; run < c.runs; ++run) Line(batch, command + " > \\RESULTS\\" + c.name + ".OUT");
        RecordStatus(batch, "\\RESULTS\\" + c.name + ".ST", interpreter);
        if (!c.thenRun.empty()) Line(batch, c.thenRun);
        Line(batch, "cd \\");
    }
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}
