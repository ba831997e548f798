/*
 * Reads a regular file into memory under a size bound, and replaces a file by way of a temporary
 * sibling. A read gives a result code, which describe turns into words; for Failed it takes them
 * from errno, so call it before anything else can change errno. A write goes through create,
 * write, sync, close and rename in that order, and the first step to fail ends it and is named in
 * the message. The functions share no state beyond errno.
 */
#include "engine/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/utf8.h"

namespace eng::files {
namespace {

// Closes the descriptor on whichever path readRegular returns. A copy would close it a second
// time, so keep it a plain local.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::string kindOf(mode_t m) {
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a FIFO";
  if (S_ISCHR(m)) return "a character device";
  if (S_ISBLK(m)) return "a block device";
  if (S_ISSOCK(m)) return "a socket";
  if (S_ISLNK(m)) return "a symbolic link";
  return "not a plain file";
}

// Picks a larger unit only when it divides exactly, so a bound is never rounded: 2048 gives "2
// KiB", 1536 gives "1536 bytes".
std::string sizeText(size_t bytes) {
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// A write may take fewer bytes than asked, so p and n advance by what was accepted. On false,
// errno holds the reason.
bool writeAll(int fd, const char* p, size_t n, WriteHook hook) {
  while (n > 0) {
    // Small pieces, so that a test hook sees a half-written file.
    const size_t piece = n < 4096 ? n : 4096;
    const ssize_t w = ::write(fd, p, piece);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write of zero bytes sets no errno and would loop for ever, so it is reported as a full
    // disk.
    if (w == 0) {
      errno = ENOSPC;
      return false;
    }
    p += w;
    n -= size_t(w);
    if (hook) hook(WriteStep::Wrote);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

Read readRegular(const std::string& path, std::string& out, ReadOptions options) {
  out.clear();
  if (path.empty()) {
    errno = ENOENT;
    return Read::Missing;
  }
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (options.noFollow ? O_NOFOLLOW : 0));
  if (f.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
    // A symlink refused by O_NOFOLLOW, or a loop of them.
    return errno == ELOOP ? Read::NotAFile : Read::Failed;
  }
  // The checks use the open descriptor, not the path, so the file checked is the file read even if
  // the name is replaced meanwhile.
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return Read::Failed;
  if (!S_ISREG(st.st_mode)) return Read::NotAFile;
  if (!options.firstBytesOnly && (st.st_size < 0 || uint64_t(st.st_size) > options.maxBytes)) return Read::TooLarge;
  out.reserve(std::min<size_t>(size_t(std::max<off_t>(st.st_size, 0)), options.maxBytes));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept across the clear so that describe can still name the read error.
      const int e = errno;
      out.clear();
      errno = e;
      return Read::Failed;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (out.size() + size_t(n) > options.maxBytes) {
      if (options.firstBytesOnly) {
        // With maxBytes 20000 and full reads, the first adds 16384 bytes and the second only 3616.
        out.append(buf, options.maxBytes - out.size());
        break;
      }
      out.clear();
      return Read::TooLarge;
    }
    out.append(buf, size_t(n));
  }
  return Read::Ok;
}

std::string describe(Read result, const std::string& path, ReadOptions options) {
  switch (result) {
    case Read::Ok: return "read";
    case Read::Missing: return "no such file";
    case Read::TooLarge: return "larger than " + sizeText(options.maxBytes);
    case Read::Failed: return std::strerror(errno);
    case Read::NotAFile: {
      struct stat st {};
      // Looks at the path afresh. For a followed link, stat then overwrites st, so kindOf names
      // what the link leads to.
      if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (options.noFollow) return "not a regular file (a symbolic link)";
        if (::stat(path.c_str(), &st) != 0) return "not a regular file (a symbolic link that leads nowhere, or a loop)";
      } else if (::lstat(path.c_str(), &st) != 0) {
        return "not a regular file";
      }
      return "not a regular file (" + kindOf(st.st_mode) + ")";
    }
  }
  return "unreadable";
}

bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error, WriteOptions options) {
  if (path.empty() || path.back() == '/') {
    error = "not a file name";
    return false;
  }
  if (!options.replaceAny) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      error = "not a regular file (" + kindOf(st.st_mode) + "), so it is not replaced";
      return false;
    }
  }
  // A name of its own, created exclusively: nothing already in the folder (a
  // symlink planted under a fixed name) is ever opened or written through.
  std::string tmp = path + ".tmp-XXXXXX";
  const char* what = "open";
  // Fills in the six X's in place, so tmp becomes the real name. The file is created with mode
  // 0600, which the rename carries over to the target.
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  bool ok = fd >= 0;
  if (ok) {
    if (options.hook) options.hook(WriteStep::Opened);
    what = "write";
    ok = writeAll(fd, bytes.data(), bytes.size(), options.hook);
    if (ok) {
      what = "fsync";
      ok = ::fsync(fd) == 0 || !options.mustSync;
      if (ok && options.hook) options.hook(WriteStep::Synced);
    }
    if (::close(fd) != 0 && ok) {
      what = "close";
      ok = false;
    }
    if (ok) {
      what = "rename";
      ok = ::rename(tmp.c_str(), path.c_str()) == 0;
      if (ok && options.hook) options.hook(WriteStep::Renamed);
    }
  }
  if (!ok) {
    // Saved first because unlink may change errno.
    const int e = errno;
    if (fd >= 0) ::unlink(tmp.c_str());
    error = std::string(what) + ": " + std::strerror(e);
    errno = e;
    return false;
  }
  // The rename is durable only once the folder is synced.
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  // The new bytes are already in place here, so the result is true even with a warning in error;
  // callers must test the result, not the text.
  error = synced ? "" : std::string("saved, but the folder could not be synced: ") + std::strerror(errno);
  return true;
}

bool isTemporaryOf(const std::string& name, const std::string& target) {
  const std::string prefix = target + ".tmp-";
  // The 6 matches the X's in writeAtomically's template; change them together.
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string shortened(const std::string& text, size_t maxBytes) {
  // The dots come on top of the limit: a cut at 300 can return 303 bytes.
  if (text.size() <= maxBytes) return text;
  // Never inside a character.
  return text.substr(0, utf8::boundaryAtOrBefore(text, maxBytes)) + "...";
}

}  // namespace eng::files
