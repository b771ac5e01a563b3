// Holds a write lock on each named file the way apt and dpkg lock theirs (an fcntl lock on
// the whole file), prints "locked" once it holds them all, and keeps them until it is ended.
// Usage: lock_holder FILE...
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const int file = open(argv[i], O_RDWR | O_CREAT | O_CLOEXEC, 0640);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (file < 0 || fcntl(file, F_SETLK, &lock) != 0) {
            std::perror(argv[i]);
            return 1;
        }
    }
    std::printf("locked\n");
    std::fflush(stdout);
    for (;;) pause();
}
