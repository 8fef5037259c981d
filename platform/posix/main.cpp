// The host program's entry. Its arguments go to the core as the words of
// its command line; it reads no environment.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/posix/host.h"
#include "stamp/run_sequence.h"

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

int main(int argc, char** argv) {
    HoldStandardHandles();
    HoldArguments(argc, argv);
    // Output to a closed pipe is a failed write, not the end of the process.
    signal(SIGPIPE, SIG_IGN);
    RunProgram();
}
