#include "engine/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log.h"
#include "engine/runner.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
constexpr const char* kFileName = "settings.json";

std::unique_ptr<SettingsStore>& instance() {
  static auto* p = new std::unique_ptr<SettingsStore>();
  return *p;
}

SettingsStore::FlushHook g_hook = nullptr;

void step(SettingsStore::FlushStep s) {
  if (g_hook) g_hook(s);
}

// Whole file, or false with errno set.
bool readAll(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int e = S_ISREG(st.st_mode) ? errno : EISDIR;
    ::close(fd);
    errno = e;
    return false;
  }
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    // Small pieces, so that a test hook sees a half-written file.
    size_t piece = n < 4096 ? n : 4096;
    ssize_t w = ::write(fd, p, piece);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
    step(SettingsStore::FlushStep::Wrote);
  }
  return true;
}

bool syncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc = ::fsync(fd);
  ::close(fd);
  return rc == 0;
}
}  // namespace

SettingsStore& SettingsStore::get() {
  auto& p = instance();
  if (!p) p = std::make_unique<SettingsStore>(defaultDirectory());
  return *p;
}

SettingsStore& SettingsStore::open(const std::string& dir) {
  auto& p = instance();
  p = std::make_unique<SettingsStore>(dir);
  return *p;
}

std::string SettingsStore::defaultDirectory() {
  if (!runOptions().dataDir.empty()) return runOptions().dataDir;
  // Relative values are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/silkhand";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/silkhand";
  log("settings: neither XDG_DATA_HOME nor HOME is set; keeping settings in ./silkhand-data");
  return "silkhand-data";
}

void SettingsStore::registerWithRunner() {
  Runner::get().addDumpSection("settings", [] { return SettingsStore::get().all(); });
}

void SettingsStore::setFlushHook(FlushHook hook) { g_hook = hook; }

SettingsStore::SettingsStore(const std::string& dir) : dir_(dir), path_(dir + "/" + kFileName) { load(); }

void SettingsStore::load() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) log("settings: cannot create the data folder %s: %s", dir_.c_str(), ec.message().c_str());
  // A temporary file is only ever a flush that did not finish: never the truth.
  fs::remove(path_ + ".tmp", ec);

  if (!fs::exists(fs::symlink_status(path_, ec))) return;  // fresh install
  std::string text;
  if (!readAll(path_, text)) {
    log("settings: cannot read %s: %s", path_.c_str(), std::strerror(errno));
    setAside();
    return;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  bool ok = j.is_object();
  std::map<std::string, Value> values;
  if (ok) {
    for (auto it = j.begin(); it != j.end() && ok; ++it) {
      const auto& v = it.value();
      if (v.is_string()) {
        values[it.key()] = v.get<std::string>();
      } else if (v.is_number_integer()) {
        // Integers only ever come from setIntegerForKey, so one out of range means damage.
        bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                              : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
        if (inRange) values[it.key()] = static_cast<int>(v.get<int64_t>());
        else ok = false;
      } else {
        ok = false;
      }
    }
  }
  if (!ok) {
    log("settings: %s is damaged (not an object of integers and strings)", path_.c_str());
    setAside();
    return;
  }
  values_ = std::move(values);
}

bool SettingsStore::setAside() {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::string target = path_ + ".corrupt-" + std::to_string(n);
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    if (::rename(path_.c_str(), target.c_str()) == 0) {
      syncDir(dir_);
      setAside_ = target;
      log("settings: set the unreadable file aside as %s; starting from the defaults", target.c_str());
      return true;
    }
    break;
  }
  readOnly_ = true;
  log("settings: could not set %s aside; starting from the defaults and saving nothing, so it is kept as it is",
      path_.c_str());
  return false;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { values_[key] = value; }

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { values_[key] = value; }

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }

nlohmann::ordered_json SettingsStore::all() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values_) {
    if (const int* i = std::get_if<int>(&v)) j[k] = *i;
    else j[k] = std::get<std::string>(v);
  }
  return j;
}

bool SettingsStore::flush() {
  if (readOnly_) return false;
  // Text that is not UTF-8 is written with replacement characters rather than failing the save.
  std::string text = all().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (writeFile(text)) {
    flushFailedLogged_ = false;
    return true;
  }
  return false;
}

bool SettingsStore::writeFile(const std::string& text) {
  std::string tmp = path_ + ".tmp";
  const char* what = "open";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    step(FlushStep::Opened);
    what = "write";
    ok = writeAll(fd, text.data(), text.size());
    if (ok) {
      what = "fsync";
      ok = ::fsync(fd) == 0;
      if (ok) step(FlushStep::Synced);
    }
    if (::close(fd) != 0 && ok) {
      what = "close";
      ok = false;
    }
    if (ok) {
      what = "rename";
      ok = ::rename(tmp.c_str(), path_.c_str()) == 0;
      if (ok) step(FlushStep::Renamed);
    }
  }
  if (!ok) {
    int e = errno;
    ::unlink(tmp.c_str());
    // One line per run of failures, not one per flush.
    if (!flushFailedLogged_) log("settings: could not save %s (%s: %s)", path_.c_str(), what, std::strerror(e));
    flushFailedLogged_ = true;
    return false;
  }
  // The rename is durable only once the folder is synced.
  if (!syncDir(dir_) && !flushFailedLogged_) {
    log("settings: saved %s but could not sync its folder: %s", path_.c_str(), std::strerror(errno));
    flushFailedLogged_ = true;
  }
  return true;
}

}  // namespace eng
