// The deepest stack KESTRUM.COM's code can use, from the call graphs g++
// writes beside each object (-fcallgraph-info=su): each function's frame and
// the calls it makes. A path's depth is the sum of the frames along it; a
// function the graph shows re-entered (a failure while the report runs)
// counts once more with the deepest call it makes that leaves the cycle, as
// the re-entry goes no further round it.
//
// Usage: stack_depth DIR ROOT RESERVED [ROOT RESERVED]... [--asm NAME=BYTES]...
//                    [--indirect NAME,...] [--others BYTES]
// Each ROOT is a comma-separated list of functions that start on one stack of
// RESERVED bytes; --asm gives the frames of assembly functions, which have no
// graph; --indirect the functions a call through a pointer may reach, by
// their names as the source writes them (each must be found), which the
// graph cannot tell; --others the bytes DOS and the hardware interrupts may
// put on the program's stack besides (counted for the first stack). Prints
// each stack's deepest path, and fails when one does not fit.
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Function {
    std::string name;  // as the source writes it, for the report
    long frame = -1;   // bytes; -1 while no graph gives them
    std::set<std::string> calls;
};

std::map<std::string, Function> Functions;

// The text between the quotes that follow `key` in `line`.
std::string Quoted(const std::string& line, const std::string& key) {
    size_t at = line.find(key + "\"");
    if (at == std::string::npos) return "";
    at += key.size() + 1;
    std::string text;
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            text += line[at] == 'n' ? '\n' : line[at];
        } else {
            text += line[at];
        }
    }
    return text;
}

void ReadGraph(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("node:", 0) == 0) {
            Function& function = Functions[Quoted(line, "title: ")];
            std::string label = Quoted(line, "label: ");
            // The label: the function as the source writes it, where it
            // stands, and for a function defined here its frame.
            std::vector<std::string> parts;
            std::stringstream lines(label);
            for (std::string part; std::getline(lines, part);) parts.push_back(part);
            if (!parts.empty()) function.name = parts[0];
            if (parts.size() == 3 && parts[2].find(" bytes (") != std::string::npos) {
                function.frame = std::max(function.frame, strtol(parts[2].c_str(), nullptr, 10));
            }
        } else if (line.rfind("edge:", 0) == 0) {
            Functions[Quoted(line, "sourcename: ")].calls.insert(Quoted(line, "targetname: "));
        }
    }
}

// Tarjan's strongly connected components: the cycles of calls.
std::map<std::string, int> Component;
std::map<std::string, bool> InCycle;

void FindCycles() {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    int components = 0;
    auto visit = [&](auto&& self, const std::string& v) -> void {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : Functions[v].calls) {
            if (index.count(w) == 0) {
                self(self, w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w) != 0) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> members;
        for (;;) {
            std::string w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            Component[w] = components;
            members.push_back(w);
            if (w == v) break;
        }
        bool cycle = members.size() > 1 || Functions[v].calls.count(v) != 0;
        for (const std::string& w : members) InCycle[w] = cycle;
        ++components;
    };
    std::vector<std::string> names;
    for (const auto& [name, function] : Functions) names.push_back(name);
    for (const std::string& name : names) {
        if (index.count(name) == 0) visit(visit, name);
    }
}

std::vector<std::string> Missing;

long FrameOf(const std::string& name) {
    long frame = Functions[name].frame;
    if (frame < 0) {
        Missing.push_back(name);
        return 0;
    }
    return frame;
}

std::string DisplayName(const std::string& name) {
    return Functions[name].name.empty() ? name : Functions[name].name;
}

struct Depth {
    long bytes;
    std::vector<std::string> path;
};

std::map<std::string, Depth> Known;  // of functions in no cycle

Depth DeepestFrom(const std::string& name, std::set<std::string>& onPath);

// A re-entered function: its frame, and the deepest call it makes that
// leaves its cycle.
Depth Reentered(const std::string& name) {
    Depth best{0, {}};
    for (const std::string& call : Functions[name].calls) {
        if (Component[call] == Component[name]) continue;
        std::set<std::string> onPath;
        Depth depth = DeepestFrom(call, onPath);
        if (depth.bytes > best.bytes) best = depth;
    }
    best.bytes += FrameOf(name);
    best.path.insert(best.path.begin(), DisplayName(name) + " (again)");
    return best;
}

Depth DeepestFrom(const std::string& name, std::set<std::string>& onPath) {
    if (!InCycle[name]) {
        auto known = Known.find(name);
        if (known != Known.end()) return known->second;
    }
    onPath.insert(name);
    Depth best{0, {}};
    for (const std::string& call : Functions[name].calls) {
        Depth depth = onPath.count(call) != 0 ? Reentered(call) : DeepestFrom(call, onPath);
        if (depth.bytes > best.bytes) best = depth;
    }
    onPath.erase(name);
    best.bytes += FrameOf(name);
    best.path.insert(best.path.begin(), DisplayName(name));
    if (!InCycle[name]) Known[name] = best;
    return best;
}

// The name a function's label begins with, without its scope, return type
// and parameters: "WriteByte" for "void {anonymous}::WriteByte(uint8_t)".
std::string BareName(const std::string& label) {
    std::string name = label.substr(0, label.find('('));
    size_t start = name.find_last_of(" :");
    return start == std::string::npos ? name : name.substr(start + 1);
}

// g++'s placeholder for every call through a pointer.
constexpr char kIndirectCall[] = "__indirect_call";

std::vector<std::string> Unfound;  // named for the indirect calls, in no graph

// The placeholder calls each function named; it has no frame of its own.
void ResolveIndirectCalls(const std::vector<std::string>& names) {
    Function& placeholder = Functions[kIndirectCall];
    placeholder.name = "(through a pointer)";
    placeholder.frame = 0;
    for (const std::string& wanted : names) {
        bool found = false;
        for (const auto& [title, function] : Functions) {
            if (title != kIndirectCall && BareName(function.name) == wanted) {
                placeholder.calls.insert(title);
                found = true;
            }
        }
        if (!found) Unfound.push_back(wanted);
    }
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: stack_depth DIR ROOT RESERVED [ROOT RESERVED]... [--asm NAME=BYTES]... [--others N]\n");
        return 2;
    }
    DIR* directory = opendir(argv[1]);
    if (directory == nullptr) {
        fprintf(stderr, "stack_depth: no directory %s\n", argv[1]);
        return 2;
    }
    // In the order of their names, so that a function two graphs give is read
    // the same way on every build.
    std::vector<std::string> graphs;
    while (dirent* entry = readdir(directory)) {
        std::string file = entry->d_name;
        if (file.size() > 3 && file.compare(file.size() - 3, 3, ".ci") == 0) graphs.push_back(file);
    }
    closedir(directory);
    std::sort(graphs.begin(), graphs.end());
    for (const std::string& file : graphs) ReadGraph(std::string(argv[1]) + "/" + file);
    std::vector<std::pair<std::string, long>> stacks;
    long others = 0;
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--asm" && i + 1 < argc) {
            std::vector<std::string> parts = Split(argv[++i], '=');
            Functions[parts[0]].name = parts[0];
            Functions[parts[0]].frame = strtol(parts[1].c_str(), nullptr, 10);
        } else if (argument == "--indirect" && i + 1 < argc) {
            ResolveIndirectCalls(Split(argv[++i], ','));
        } else if (argument == "--others" && i + 1 < argc) {
            others = strtol(argv[++i], nullptr, 10);
        } else if (i + 1 < argc) {
            stacks.push_back({argument, strtol(argv[++i], nullptr, 10)});
        }
    }
    FindCycles();
    bool fits = true;
    for (size_t s = 0; s < stacks.size(); ++s) {
        Depth deepest{0, {}};
        for (const std::string& root : Split(stacks[s].first, ',')) {
            if (Functions.count(root) == 0) Missing.push_back(root);
            std::set<std::string> onPath;
            Depth depth = DeepestFrom(root, onPath);
            if (depth.bytes > deepest.bytes) deepest = depth;
        }
        long besides = s == 0 ? others : 0;
        long used = deepest.bytes + besides;
        printf("%s: %ld bytes at most", stacks[s].first.c_str(), deepest.bytes);
        if (besides != 0) printf(", %ld with %ld for DOS and interrupts", used, besides);
        printf(", of %ld reserved\n  deepest:", stacks[s].second);
        for (size_t i = 0; i < deepest.path.size(); ++i) printf("%s%s", i == 0 ? " " : " > ", deepest.path[i].c_str());
        printf("\n");
        if (used > stacks[s].second) {
            printf("  that is %ld bytes more than the stack holds\n", used - stacks[s].second);
            fits = false;
        }
    }
    std::sort(Missing.begin(), Missing.end());
    Missing.erase(std::unique(Missing.begin(), Missing.end()), Missing.end());
    for (const std::string& name : Missing) printf("no frame is known for %s\n", name.c_str());
    for (const std::string& name : Unfound) printf("no function %s for the calls through a pointer\n", name.c_str());
    return fits && Missing.empty() && Unfound.empty() ? 0 : 1;
}
