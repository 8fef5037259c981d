// The build's check of the core's sources, made on their tokens so that no
// layout of the code (a signature over several lines, a comment where a mark
// stands) can hide a fault from it:
// - no `long` (its size differs between the builds) and no platform
//   conditional in any core source or header;
// - an entry point the program's own code calls is marked ENTRY_POINT or
//   RAISES_NO_ERROR (support/fail/entry_point.h), and an ENTRY_POINT's first step
//   is NOTE_FAILING_CALL();
// - the support's dependencies run the one way its rooms allow.
// Usage: check_core --program FILES... --support FILES... --headers FILES...
//
// With --links, the check of what the core's objects link to, from `nm -A -P`
// over them: every name an object of a room leaves undefined is defined by
// an object of its own room or of a room below it, or by none (the
// operating-system layer, or the compiler's own routines); and the support
// uses nothing of the program's own code.
// Usage: check_core --links NM_OUTPUT
#include <cxxabi.h>
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Token {
    std::string text;
    int line;
    bool literal;  // a string or character literal, its text left out
};

struct Source {
    std::string path;
    std::vector<Token> tokens;
    std::vector<std::pair<std::string, int>> directives;  // "#if ...", and the line
    std::vector<std::pair<std::string, int>> includes;    // "support/dos/os.h", and the line
};

std::vector<std::string> Problems;

// Line 0: the whole file.
void Problem(const std::string& path, int line, const std::string& what) {
    Problems.push_back("  " + path + (line == 0 ? "" : ":" + std::to_string(line)) + ": " + what);
}

bool IsIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierPart(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

Source Read(const std::string& path) {
    Source source{path, {}, {}, {}};
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Problem(path, 0, "cannot be read");
        return source;
    }
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    int line = 1;
    bool lineStart = true;
    for (size_t at = 0; at < text.size();) {
        char c = text[at];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++at;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            while (at < text.size() && text[at] != '\n') ++at;
            continue;
        }
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            size_t end = text.find("*/", at + 2);
            end = end == std::string::npos ? text.size() : end + 2;
            for (size_t i = at; i < end; ++i) line += text[i] == '\n' ? 1 : 0;
            at = end;
            continue;
        }
        if (c == '#' && lineStart) {
            // A directive and its continued lines.
            size_t end = at;
            while (end < text.size() && (text[end] != '\n' || text[end - 1] == '\\')) ++end;
            std::string directive = text.substr(at + 1, end - at - 1);
            size_t word = directive.find_first_not_of(" \t");
            directive = word == std::string::npos ? "" : directive.substr(word);
            source.directives.push_back({directive, line});
            if (directive.rfind("include", 0) == 0) {
                size_t open = directive.find('"');
                size_t close = open == std::string::npos ? open : directive.find('"', open + 1);
                if (close != std::string::npos)
                    source.includes.push_back({directive.substr(open + 1, close - open - 1), line});
            }
            for (size_t i = at; i < end; ++i) line += text[i] == '\n' ? 1 : 0;
            at = end;
            continue;
        }
        lineStart = false;
        if (c == 'R' && at + 1 < text.size() && text[at + 1] == '"') {
            size_t open = text.find('(', at + 2);
            std::string closing = ")" + text.substr(at + 2, open - at - 2) + "\"";
            size_t end = text.find(closing, open);
            end = end == std::string::npos ? text.size() : end + closing.size();
            source.tokens.push_back({"\"", line, true});
            for (size_t i = at; i < end; ++i) line += text[i] == '\n' ? 1 : 0;
            at = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t end = at + 1;
            while (end < text.size() && text[end] != c) end += text[end] == '\\' ? 2 : 1;
            source.tokens.push_back({std::string(1, c), line, true});
            at = end + 1;
            continue;
        }
        if (IsIdentifierPart(c)) {
            size_t end = at;
            while (end < text.size() && (IsIdentifierPart(text[end]) || (!IsIdentifierStart(c) && text[end] == '.'))) {
                ++end;
            }
            source.tokens.push_back({text.substr(at, end - at), line, false});
            at = end;
            continue;
        }
        if (c == ':' && at + 1 < text.size() && text[at + 1] == ':') {
            source.tokens.push_back({"::", line, false});
            at += 2;
            continue;
        }
        source.tokens.push_back({std::string(1, c), line, false});
        ++at;
    }
    return source;
}

bool Is(const Source& source, size_t at, const char* text) {
    return at < source.tokens.size() && !source.tokens[at].literal && source.tokens[at].text == text;
}

// The index of the bracket that closes the one at `open`.
size_t Closing(const Source& source, size_t open, const char* opening, const char* closing) {
    int depth = 0;
    for (size_t at = open; at < source.tokens.size(); ++at) {
        if (Is(source, at, opening)) ++depth;
        if (Is(source, at, closing) && --depth == 0) return at;
    }
    return source.tokens.size();
}

// The index of the bracket that opens the one at `close`.
size_t Opening(const Source& source, size_t close, const char* opening, const char* closing) {
    int depth = 0;
    for (size_t at = close + 1; at-- > 0;) {
        if (Is(source, at, closing)) ++depth;
        if (Is(source, at, opening) && --depth == 0) return at;
    }
    return source.tokens.size();
}

void CheckWordsAndConditionals(const Source& source) {
    for (const Token& token : source.tokens) {
        if (!token.literal && token.text == "long") Problem(source.path, token.line, "`long`");
    }
    for (const auto& [directive, line] : source.directives) {
        for (const char* conditional : {"if", "ifdef", "ifndef", "elif"}) {
            std::string word = directive.substr(0, directive.find_first_of(" \t("));
            if (word == conditional) Problem(source.path, line, "a conditional");
        }
    }
}

// Capitalised names called in the program's own code: the support's entry
// points among them.
std::set<std::string> CalledNames(const std::vector<Source>& program) {
    std::set<std::string> called;
    for (const Source& source : program) {
        for (size_t at = 0; at + 1 < source.tokens.size(); ++at) {
            const Token& token = source.tokens[at];
            if (!token.literal && token.text[0] >= 'A' && token.text[0] <= 'Z' && Is(source, at + 1, "(")) {
                called.insert(token.text);
            }
        }
    }
    return called;
}

// A function defined at namespace scope whose body opens at `body`: its name,
// the first token of its declaration and the first of its body.
void CheckDefinition(const Source& source, size_t declarationStart, size_t body, bool hidden,
                     const std::set<std::string>& called) {
    size_t close = body;
    while (close > declarationStart && !Is(source, close, ")")) --close;
    if (close == declarationStart) return;
    size_t open = Opening(source, close, "(", ")");
    if (open == 0 || open == source.tokens.size() || source.tokens[open - 1].literal) return;
    const Token& name = source.tokens[open - 1];
    bool entryPoint = false;
    bool quiet = false;
    for (size_t at = declarationStart; at < open; ++at) {
        entryPoint = entryPoint || Is(source, at, "ENTRY_POINT");
        quiet = quiet || Is(source, at, "RAISES_NO_ERROR");
    }
    if (!hidden && called.count(name.text) != 0 && !entryPoint && !quiet) {
        Problem(source.path, name.line,
                "entry point " + name.text + " is marked neither ENTRY_POINT nor RAISES_NO_ERROR");
    }
    bool noted = Is(source, body + 1, "NOTE_FAILING_CALL") && Is(source, body + 2, "(") && Is(source, body + 3, ")") &&
                 Is(source, body + 4, ";");
    if (entryPoint && !noted) {
        Problem(source.path, name.line, "an ENTRY_POINT without NOTE_FAILING_CALL() first: " + name.text);
    }
}

void CheckEntryPoints(const Source& source, const std::set<std::string>& called) {
    // The namespaces open around the current token, whether each is hidden.
    std::vector<bool> hidden{false};
    size_t declarationStart = 0;
    for (size_t at = 0; at < source.tokens.size(); ++at) {
        if (Is(source, at, "namespace")) {
            size_t open = at + 1;
            while (open < source.tokens.size() && !Is(source, open, "{") && !Is(source, open, ";")) ++open;
            if (!Is(source, open, "{")) continue;
            hidden.push_back(hidden.back() || open == at + 1);
            at = open;
            declarationStart = at + 1;
            continue;
        }
        if (Is(source, at, "}")) {
            if (hidden.size() > 1) hidden.pop_back();
            declarationStart = at + 1;
            continue;
        }
        if (Is(source, at, ";")) {
            declarationStart = at + 1;
            continue;
        }
        if (!Is(source, at, "{")) continue;
        // extern "C" { ... } holds declarations as a namespace does.
        if (at >= 2 && Is(source, at - 2, "extern") && source.tokens[at - 1].literal) {
            hidden.push_back(hidden.back());
            declarationStart = at + 1;
            continue;
        }
        size_t before = at;
        while (before > declarationStart && (Is(source, before - 1, "const") || Is(source, before - 1, "noexcept") ||
                                             Is(source, before - 1, "override"))) {
            --before;
        }
        if (before > declarationStart && Is(source, before - 1, ")")) {
            CheckDefinition(source, declarationStart, at, hidden.back(), called);
        }
        // A body, a class or an initializer: nothing in it is at namespace scope.
        at = Closing(source, at, "{", "}");
        declarationStart = at + 1;
    }
}

std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

// The room of a support path ("support/files/x.h" is in "files"), or "".
std::string RoomOf(const std::string& path) {
    size_t at = path.find("support/");
    if (at == std::string::npos) return "";
    at += 8;
    size_t slash = path.find('/', at);
    return slash == std::string::npos ? "" : path.substr(at, slash - at);
}

// The support's rooms as floors, the lowest first: a room includes only
// rooms below it. The DOS-shaped seam and its facts; the run's failures (the
// error numbers, what DOS's answers mean, the fatal end); the text values;
// the existence probe; the console; the text line files; passing over the
// lines of a log; and on top the run, which starts and ends everything.
const std::vector<std::string> kFloors = {"dos", "fail", "text", "probe", "console", "files", "passing", "run"};

int FloorOf(const std::string& room) {
    for (size_t floor = 0; floor < kFloors.size(); ++floor) {
        if (kFloors[floor] == room) return static_cast<int>(floor);
    }
    return -1;
}

// What only the file service sees: its records, its reader and writer. The
// others reach it through its faces: text_files.h; and for passing over
// lines, the blocks of a file read in place (file_blocks.h) and the rules
// lines are read by (line_ends.h).
bool IsPrivateToTheFiles(const std::string& include) {
    return RoomOf(include) == "files" && include != "support/files/text_files.h" &&
           include != "support/files/file_blocks.h" && include != "support/files/line_ends.h";
}

void CheckIncludes(const Source& source) {
    std::string name = NameOf(source.path);
    std::string room = RoomOf(source.path);
    for (const auto& [include, line] : source.includes) {
        if (include == "support/run/lifecycle.h" && name != "lifecycle") {
            Problem(source.path, line, "includes the lifecycle, which only the program's own code starts");
        }
        if (include.rfind("stamp/", 0) == 0) Problem(source.path, line, "the support includes the program's own code");
        if (room != "files" && IsPrivateToTheFiles(include)) {
            Problem(source.path, line, include + ", which only the file service sees");
        }
        std::string included = RoomOf(include);
        if (!room.empty() && !included.empty() && included != room) {
            if (FloorOf(room) < 0) Problem(source.path, line, "the room " + room + " stands on no floor");
            if (FloorOf(included) < 0)
                Problem(source.path, line, include + ": the room " + included + " stands on no floor");
            if (FloorOf(included) > FloorOf(room)) {
                Problem(source.path, line, include + " (" + room + " stands below " + included + ")");
            }
        }
        // The error-number table depends on nothing in the support but the
        // operating-system interface and constants; the report on the
        // console's output besides, which writes a report without raising.
        if (name == "dos_answers" || name == "report") {
            bool allowed = include == "support/" + room + "/" + name + ".h" || include == "support/dos/os.h" ||
                           include == "support/fail/error_numbers.h" ||
                           (name == "report" && include == "support/console/console.h");
            if (!allowed) Problem(source.path, line, include + " (it depends on nothing else in the support)");
        }
    }
}

// The room of an object: the folder under support/ its source stands in, or
// "stamp" for the program's own code, which stands above every room.
std::string RoomOfObject(const std::string& path) {
    size_t support = path.rfind("/support/");
    if (support != std::string::npos) return RoomOf(path.substr(support + 1));
    return path.rfind("/stamp/") != std::string::npos ? "stamp" : "";
}

int FloorOfObjectRoom(const std::string& room) {
    return room == "stamp" ? static_cast<int>(kFloors.size()) : FloorOf(room);
}

std::string Demangled(const std::string& name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || plain == nullptr) return name;
    std::string text = plain;
    free(plain);
    return text;
}

struct Use {
    std::string object;
    std::string name;
};

void CheckLinks(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Problem(path, 0, "cannot be read");
        return;
    }
    std::map<std::string, std::set<std::string>> definedIn;  // name: the rooms whose objects define it
    std::vector<Use> uses;
    std::set<std::string> objects;
    for (std::string line; std::getline(in, line);) {
        // "OBJECT: NAME TYPE [VALUE SIZE]"
        size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        std::string object = line.substr(0, colon);
        std::stringstream fields(line.substr(colon + 2));
        std::string name, type;
        if (!(fields >> name >> type) || type.size() != 1) continue;
        objects.insert(object);
        if (RoomOfObject(object).empty()) Problem(object, 0, "an object of no room");
        char kind = type[0];
        if (kind == 'U') {
            uses.push_back({object, name});
        } else if ((kind >= 'A' && kind <= 'Z') || kind == 'u') {
            definedIn[name].insert(RoomOfObject(object));
        }
    }
    if (objects.size() < 2) Problem(path, 0, "names the symbols of " + std::to_string(objects.size()) + " objects");
    for (const Use& use : uses) {
        auto defined = definedIn.find(use.name);
        if (defined == definedIn.end()) continue;  // the operating-system layer's
        std::string room = RoomOfObject(use.object);
        std::string above;
        bool reachable = false;
        for (const std::string& owner : defined->second) {
            if (owner == room || FloorOfObjectRoom(owner) < FloorOfObjectRoom(room)) reachable = true;
            above = owner;
        }
        if (!reachable) {
            Problem(use.object, 0,
                    "uses " + Demangled(use.name) + ", which " + above + " defines (" + room + " stands below " +
                        above + ")");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--links") {
        CheckLinks(argv[2]);
        if (Problems.empty()) return 0;
        fprintf(stderr, "The core's objects link across its floors:\n");
        for (const std::string& problem : Problems) fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    std::vector<Source> program;
    std::vector<Source> support;
    std::vector<Source> headers;
    std::vector<Source>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--program") {
            list = &program;
        } else if (argument == "--support") {
            list = &support;
        } else if (argument == "--headers") {
            list = &headers;
        } else if (list != nullptr) {
            list->push_back(Read(argument));
        }
    }
    if (program.size() < 2 || support.size() < 2) {
        fprintf(stderr, "the core check was given %zu program and %zu support sources\n", program.size(),
                support.size());
        return 2;
    }
    std::set<std::string> called = CalledNames(program);
    for (const std::vector<Source>* sources : {&program, &support, &headers}) {
        for (const Source& source : *sources) CheckWordsAndConditionals(source);
    }
    for (const Source& source : support) {
        CheckEntryPoints(source, called);
        CheckIncludes(source);
    }
    for (const Source& source : headers) {
        if (!RoomOf(source.path).empty()) CheckIncludes(source);
    }
    if (Problems.empty()) return 0;
    fprintf(stderr, "The core breaks its rules:\n");
    for (const std::string& problem : Problems) fprintf(stderr, "%s\n", problem.c_str());
    return 1;
}
