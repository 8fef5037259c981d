// The program's arguments on a host, as main received them.
#include <string.h>

#include "platform/posix/host.h"

namespace {

int ArgumentCount;
char** Arguments;

}  // namespace

void HoldArguments(int count, char** arguments) {
    ArgumentCount = count;
    Arguments = arguments;
}

bool OsCommandWord(uint8_t index, TextView& word) {
    if (index + 1 >= ArgumentCount) return false;
    const char* argument = Arguments[index + 1];
    size_t length = strlen(argument);
    word = {reinterpret_cast<const uint8_t*>(argument), static_cast<uint16_t>(length < 0xFFFF ? length : 0xFFFF)};
    return true;
}
