/* Every fsync and fdatasync fails as on a failing disk (EIO). The kill test
   (test_kill_cli.cpp) preloads this library into the real game. */
#include <errno.h>

int fsync(int fd) {
  (void)fd;
  errno = EIO;
  return -1;
}

int fdatasync(int fd) {
  (void)fd;
  errno = EIO;
  return -1;
}
