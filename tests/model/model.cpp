#include "tests/model/model.h"

#include <ctype.h>

namespace model {

std::vector<std::string> Lines(const std::string& bytes, CtrlZ ctrlZ) {
    std::string data;
    for (char c : bytes) {
        if (c == '\x1a' && ctrlZ == CtrlZ::EndsData) break;
        if (c != '\0' && c != '\x1a') data += c;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(data.substr(start));
            break;
        }
        lines.push_back(data.substr(start, end - start));
        start = end + (data.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

namespace {

bool IsWordCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Where `word` stands in `line` at index `from` or later, and begins a word
// there: at `from` itself or after a character that is no letter, digit or
// underscore; npos when nowhere.
size_t WordStart(const std::string& line, const std::string& word, size_t from) {
    if (line.size() < from) return std::string::npos;
    for (size_t at = line.find(word, from); at != std::string::npos; at = line.find(word, at + 1)) {
        if (at == from || !IsWordCharacter(line[at - 1])) return at;
    }
    return std::string::npos;
}

struct Keywords {
    size_t ring;
    size_t number;
    bool Decides() const { return ring != std::string::npos || number != std::string::npos; }
};

Keywords KeywordsIn(const std::string& line, const Layout& layout) {
    size_t from = layout.keywordColumn - 1;
    return {WordStart(line, "RING", from), WordStart(line, "NMBR", from)};
}

// The word after the NMBR at `keyword`: past spaces, one "=" or ":", spaces.
std::string WordAfter(const std::string& line, size_t keyword) {
    size_t at = keyword + 4;
    while (at < line.size() && line[at] == ' ') ++at;
    if (at < line.size() && (line[at] == '=' || line[at] == ':')) ++at;
    while (at < line.size() && line[at] == ' ') ++at;
    size_t end = line.find(' ', at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

void ScanLine(const std::string& line, std::string& number, const Layout& layout) {
    Keywords found = KeywordsIn(line, layout);
    if (found.ring != std::string::npos) number.clear();
    if (found.number != std::string::npos) {
        std::string word = WordAfter(line, found.number);
        number = word.size() > layout.numberWidth ? "" : word;
    }
}

std::string CallerNumber(const std::vector<std::string>& lines) {
    std::string number;
    for (const std::string& line : lines) ScanLine(line, number);
    return number;
}

std::string NumberWord(const std::vector<std::string>& lines) {
    size_t deciding = DecidingLine(lines);
    if (deciding == 0) return "";
    const std::string& line = lines[deciding - 1];
    Keywords found = KeywordsIn(line, {});
    return found.number == std::string::npos ? "" : WordAfter(line, found.number);
}

size_t DecidingLine(const std::vector<std::string>& lines) {
    size_t deciding = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (KeywordsIn(lines[i], {}).Decides()) deciding = i + 1;
    }
    return deciding;
}

namespace {

// One parameter of what telephone numbers are made of, that a command takes
// neither for an option or a path nor, under DOS, for a device.
bool Refused(const std::string& number) {
    static const std::string kAllowed = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-.";
    if (number.find_first_not_of(kAllowed) != std::string::npos) return true;
    if (!number.empty() && (number[0] == '-' || number[0] == '.')) return true;
    std::string base = number.substr(0, number.find('.'));
    for (char& c : base) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"}) {
        if (base == device) return true;
    }
    return false;
}

}  // namespace

std::string Stamped(const std::string& batchLine, const std::string& marker, const std::string& number) {
    std::string line = batchLine;
    bool marked = marker.empty() ? line.size() >= 24 : line.size() >= 23 && line.find(marker, 23) != std::string::npos;
    if (!marked) line += " BBS";
    std::string stamped = Refused(number) ? "" : number;
    if (stamped.size() == 10) stamped = stamped.substr(0, 3) + "-" + stamped.substr(3, 3) + "-" + stamped.substr(6);
    return line + " " + stamped;
}

}  // namespace model
