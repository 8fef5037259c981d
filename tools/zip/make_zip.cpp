// make_zip ARCHIVE YYYY-MM-DD NAME=FILE...: writes ARCHIVE with each FILE as
// the member NAME, in the order given, every member dated YYYY-MM-DD.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/zip/zip_archive.h"

int main(int argc, char** argv) {
    DosDate date{};
    if (argc < 3 || std::sscanf(argv[2], "%d-%d-%d", &date.year, &date.month, &date.day) != 3 || date.year < 1980 ||
        date.year > 2107 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
        std::cerr << "usage: make_zip ARCHIVE YYYY-MM-DD NAME=FILE...\n";
        return 2;
    }
    std::vector<ZipMember> members;
    for (int i = 3; i < argc; ++i) {
        std::string argument = argv[i];
        size_t equals = argument.find('=');
        std::ifstream file(argument.substr(equals + 1), std::ios::binary);
        if (equals == std::string::npos || !file) {
            std::cerr << "make_zip: cannot read " << argument << "\n";
            return 1;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        members.push_back({argument.substr(0, equals), bytes.str()});
    }
    std::ofstream archive(argv[1], std::ios::binary | std::ios::trunc);
    archive << ZipArchive(members, date);
    archive.close();
    if (!archive) {
        std::cerr << "make_zip: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
