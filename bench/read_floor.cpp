// The floor under the log scan: reads a file to its end in the host program's
// block size and searches each block once for a Ctrl-Z, as the scan must.
//
//   read_floor FILE
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: read_floor FILE\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    static char block[0xFE00];
    long long bytes = 0;
    for (;;) {
        ssize_t got = read(fd, block, sizeof(block));
        if (got <= 0) break;
        if (memchr(block, 26, static_cast<size_t>(got)) != nullptr) break;
        bytes += got;
    }
    close(fd);
    printf("%lld\n", bytes);
    return 0;
}
