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

void ScanLine(const std::string& line, std::string& number, const Layout& layout) {
    size_t keywordAt = layout.keywordColumn - 1;
    size_t numberAt = layout.numberColumn - 1;
    if (line.size() >= keywordAt && line.find("RING", keywordAt) != std::string::npos) number.clear();
    if (line.size() >= keywordAt && line.find("NMBR", keywordAt) != std::string::npos) {
        std::string field = line.size() > numberAt ? line.substr(numberAt, layout.numberWidth) : "";
        size_t last = field.find_last_not_of(' ');
        field = last == std::string::npos ? "" : field.substr(0, last + 1);
        size_t first = field.find_first_not_of(' ');
        number = first == std::string::npos ? "" : field.substr(first);
    }
}

std::string CallerNumber(const std::vector<std::string>& lines) {
    std::string number;
    for (const std::string& line : lines) ScanLine(line, number);
    return number;
}

size_t DecidingLine(const std::vector<std::string>& lines) {
    size_t keywordAt = Layout{}.keywordColumn - 1;
    size_t deciding = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        bool holds = line.size() >= keywordAt && (line.find("RING", keywordAt) != std::string::npos ||
                                                  line.find("NMBR", keywordAt) != std::string::npos);
        if (holds) deciding = i + 1;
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
