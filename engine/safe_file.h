// Reading and writing the files a run names or keeps (scripts, dumps, the
// settings store, the window's placement, content files) so that no file of the
// wrong kind can hang, flood or redirect it.
//
// A read opens the file without blocking (a FIFO under the name is refused at
// once), checks that it is a regular file no larger than the caller's bound and
// only then reads it. A write goes to a temporary file of its own beside the
// target (created exclusively: a planted symlink is never written through), is
// synced, and renamed over the target: the target holds the old bytes or the new
// ones, never a torn mixture. A target that is there but is not a regular file (a
// FIFO, a device, a link, a folder) is refused rather than replaced.
#pragma once
#include <cstddef>
#include <string>

namespace eng::files {

enum class Read { Ok, Missing, NotAFile, TooLarge, Failed };

struct ReadOptions {
  size_t maxBytes = size_t(64) << 20;
  // A symlink under the name is refused (NotAFile) rather than followed.
  bool noFollow = false;
  // Read the first maxBytes bytes of a longer file instead of refusing it.
  bool firstBytesOnly = false;
};

// The whole file in out. Failed leaves errno set.
Read readRegular(const std::string& path, std::string& out, ReadOptions options = {});
// "no such file", "not a regular file (a FIFO)", "larger than 64 MiB", or strerror.
std::string describe(Read result, const std::string& path, ReadOptions options = {});

// The steps of a write, for tests that crash a writer at each of them.
enum class WriteStep { Opened, Wrote, Synced, Renamed };
using WriteHook = void (*)(WriteStep step);

struct WriteOptions {
  WriteHook hook = nullptr;  // called after each step (and after each 4 KiB written)
  // Replace the target whatever it is (the settings store has already moved
  // away whatever is not a file of its own).
  bool replaceAny = false;
  // A file that is only a report (a dump, a screenshot) is still written when
  // the disk cannot sync it; a record is not.
  bool mustSync = true;
};

// Writes bytes to path atomically and durably. False with what failed in error
// ("open: Permission denied", "not a regular file"); the temporary file is gone.
bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error, WriteOptions options = {});

// Whether name is one of the temporary files writeAtomically makes for target
// ("settings.json.tmp-Ab3dE9"), so that start-up cleanup removes only those.
bool isTemporaryOf(const std::string& name, const std::string& target);

// Cuts text to at most maxBytes on a UTF-8 character boundary, adding "..." when cut.
std::string shortened(const std::string& text, size_t maxBytes);

}  // namespace eng::files
