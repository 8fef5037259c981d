// The host program's entry. It takes no arguments and reads no environment.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "stamp/stages.h"

namespace {

// A closed standard handle is held by a descriptor that refuses writing, so
// that no file the program opens can take its number and receive console
// output.
void HoldStandardHandles() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_RDONLY);
    }
}

}  // namespace

int main() {
    HoldStandardHandles();
    // Output to a closed pipe is a failed write, not the end of the process.
    signal(SIGPIPE, SIG_IGN);
    RunProgram();
}
