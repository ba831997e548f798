#include "engine/settings_store.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/log.h"
#include "engine/program.h"
#include "engine/runner.h"
#include "engine/utf8.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
constexpr const char* kFileName = "settings.json";
// Held while a process keeps the store in the folder (claimDirectory).
constexpr const char* kLockName = "settings.lock";
// Attempts at opening a file that cannot be read, before the store waits for a flush.
constexpr int kReadAttempts = 3;
// Stands in for a byte that is not UTF-8 inside a text of the file (U+FFFF, a
// noncharacter), so that the value holding it can be dropped alone.
constexpr const char* kBadByteMark = "\xEF\xBF\xBF";

std::unique_ptr<SettingsStore>& instance() {
  static auto* p = new std::unique_ptr<SettingsStore>();
  return *p;
}

SettingsStore::FlushHook g_hook = nullptr;
SettingsStore::ReadHook g_readHook = nullptr;
SettingsStore::SavedListener g_saved = nullptr;

// The largest settings file read: the record is a few hundred bytes, and a
// larger file (a sparse one of gigabytes, say) is set aside whole, unread.
constexpr size_t kMaxFileBytes = size_t(16) << 20;

enum class Read { Ok, Missing, NotAFile, Failed };

// Whole file. It is opened without following a symlink and without blocking (a
// FIFO under the name must not hang the start), and read only once it is known
// to be a regular file of a size the store holds. Failed leaves errno set.
Read readAll(const std::string& path, std::string& out) {
  if (g_readHook) {
    if (int e = g_readHook()) {
      errno = e;
      return Read::Failed;
    }
  }
  files::ReadOptions options;
  options.maxBytes = kMaxFileBytes;
  options.noFollow = true;
  switch (files::readRegular(path, out, options)) {
    case files::Read::Ok: return Read::Ok;
    case files::Read::Missing: return Read::Missing;
    case files::Read::NotAFile:
    case files::Read::TooLarge: return Read::NotAFile;
    case files::Read::Failed: break;
  }
  return Read::Failed;
}

bool syncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc = ::fsync(fd);
  ::close(fd);
  return rc == 0;
}

bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool hex4(const unsigned char* p, size_t left, unsigned& v) {
  if (left < 4) return false;
  v = 0;
  for (size_t i = 0; i < 4; ++i) {
    const unsigned c = p[i];
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= c - '0';
    else if (c >= 'a' && c <= 'f')
      v |= c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v |= c - 'A' + 10;
    else
      return false;
  }
  return true;
}

// Marks what the JSON reader would stop at although the text around it is whole,
// so that only the member holding it is lost: inside a text, a byte that is not
// UTF-8, a raw control character, a bad escape or a lone surrogate escape
// ("\ud800") become kBadByteMark; outside, a number no double holds (1e400)
// becomes a fraction, which is dropped like any other. Returns how many were marked.
int markUnreadable(std::string& text) {
  std::string out;
  out.reserve(text.size());
  int marked = 0;
  bool inString = false;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  auto mark = [&] {
    out += kBadByteMark;
    ++marked;
  };
  for (size_t i = 0; i < size;) {
    const unsigned c = p[i];
    if (!inString) {
      if (c == '"') inString = true;
      if (c == '-' || (c >= '0' && c <= '9')) {
        size_t j = i;
        while (j < size &&
               (std::isdigit(p[j]) || p[j] == '-' || p[j] == '+' || p[j] == '.' || p[j] == 'e' || p[j] == 'E'))
          ++j;
        const std::string token = text.substr(i, j - i);
        if (std::isinf(std::strtod(token.c_str(), nullptr))) {
          out += "0.5";
          ++marked;
        } else {
          out += token;
        }
        i = j;
        continue;
      }
      out += char(c);
      ++i;
      continue;
    }
    if (c == '"') {
      inString = false;
      out += '"';
      ++i;
      continue;
    }
    if (c == '\\' && i + 1 < size) {
      const unsigned e = p[i + 1];
      unsigned v = 0, w = 0;
      if (e == 'u') {
        if (!hex4(p + i + 2, size - i - 2, v)) {
          mark();
          i += 2;
        } else if (v >= 0xD800 && v <= 0xDBFF) {
          // A high surrogate counts only with its low one right after it.
          if (i + 7 < size && p[i + 6] == '\\' && p[i + 7] == 'u' && hex4(p + i + 8, size - i - 8, w) && w >= 0xDC00 &&
              w <= 0xDFFF) {
            out.append(text, i, 12);
            i += 12;
          } else {
            mark();
            i += 6;
          }
        } else if (v >= 0xDC00 && v <= 0xDFFF) {
          mark();
          i += 6;
        } else {
          out.append(text, i, 6);
          i += 6;
        }
      } else if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
        out.append(text, i, 2);
        i += 2;
      } else {
        mark();  // the backslash; what follows is read as it is
        ++i;
      }
      continue;
    }
    const size_t n = c < 0x20 ? 0 : utf8::sequenceLength(std::string_view(reinterpret_cast<const char*>(p), size), i);
    if (n == 0) {
      mark();
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  if (marked) text = std::move(out);
  return marked;
}

// Whether the text ends inside a number (it was cut there, so the number may be short).
bool endsInNumber(const std::string& text) {
  if (text.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(text.back());
  return std::isdigit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

// Reads the members of the file's top-level object one by one, keeping every
// integer within int and every text, and noting anything else as damage. A
// syntax error ends the reading but keeps what came before it.
class Salvage : public nlohmann::json_sax<nlohmann::json> {
 public:
  using Value = std::variant<int, std::string>;
  Salvage(std::map<std::string, Value>& out, bool marked, bool cutInNumber)
      : out_(out), marked_(marked), cutInNumber_(cutInNumber) {}
  bool damaged = false;

  bool null() override { return put(std::nullopt); }
  bool boolean(bool) override { return put(std::nullopt); }
  bool number_integer(number_integer_t v) override {
    lastNumber_ = depth_ == 1;
    return put(v >= INT_MIN && v <= INT_MAX ? std::optional<Value>(int(v)) : std::nullopt);
  }
  bool number_unsigned(number_unsigned_t v) override {
    lastNumber_ = depth_ == 1;
    return put(v <= uint64_t(INT_MAX) ? std::optional<Value>(int(v)) : std::nullopt);
  }
  bool number_float(number_float_t, const string_t&) override { return put(std::nullopt); }
  bool string(string_t& v) override { return put(bad(v) ? std::nullopt : std::optional<Value>(std::move(v))); }
  bool binary(binary_t&) override { return put(std::nullopt); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) topObject_ = true;
    return open();
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) damaged = true;  // the file must be an object
    return open();
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    lastNumber_ = false;
    if (depth_ == 1) {
      key_ = k;
      keyBad_ = bad(k);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    damaged = true;
    // A number the file ends in may have been cut short; one followed by
    // anything else (a comma, a space) was written whole.
    if (lastNumber_ && cutInNumber_) out_.erase(key_);
    return false;
  }

 private:
  bool bad(const std::string& s) const { return marked_ && s.find(kBadByteMark) != std::string::npos; }
  bool open() {
    lastNumber_ = false;
    if (depth_ == 1) put(std::nullopt);  // a nested value
    ++depth_;
    return true;
  }
  bool close() {
    lastNumber_ = false;
    --depth_;
    return true;
  }
  bool put(std::optional<Value> v) {
    if (depth_ == 0) damaged = true;  // a file that is a single value
    if (depth_ != 1 || !topObject_) return true;
    if (!v || keyBad_) {
      damaged = true;
      out_.erase(key_);
    } else {
      out_[key_] = std::move(*v);
    }
    return true;
  }
  std::map<std::string, Value>& out_;
  bool marked_;
  bool cutInNumber_;
  int depth_ = 0;
  bool topObject_ = false;
  std::string key_;
  bool keyBad_ = false;
  bool lastNumber_ = false;
};

std::string quoted(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
  const std::string& folder = program::identity().dataFolder;
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + folder;
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/" + folder;
  log("settings: neither XDG_DATA_HOME nor HOME is set; keeping settings in ./%s-data", folder.c_str());
  return folder + "-data";
}

bool SettingsStore::claimDirectory(const std::string& dir, std::string& error) {
  static int held = -1;
  static std::string heldDir;
  if (held >= 0 && heldDir == dir) return true;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    error = "cannot use the data folder " + dir + ": " + (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  const std::string lockPath = dir + "/" + kLockName;
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A folder no one may write: no copy can save over another's, and the
    // store says once that it cannot save.
    return true;
  }
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = fd < 0 ? errno : EINVAL;
    if (fd >= 0) ::close(fd);
    error = "cannot lock the data folder " + dir + " (" + lockPath + ": " +
            (e == ELOOP || e == EINVAL ? std::string("not a regular file") : std::strerror(e)) + ")";
    return false;
  }
  // Held by the open file until the process ends, however it ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    error = e == EWOULDBLOCK ? "another copy of " + program::identity().name + " is using the data folder " + dir +
                                   "; close it first, or give this one a folder of its own with --data-dir"
                             : "cannot lock the data folder " + dir + ": " + std::strerror(e);
    return false;
  }
  if (held >= 0) ::close(held);
  held = fd;
  heldDir = dir;
  return true;
}

void SettingsStore::registerWithRunner() {
  Runner::get().addDumpSection("settings", [] { return SettingsStore::get().all(); });
}

void SettingsStore::setFlushHook(FlushHook hook) {
  g_hook = hook;
}
void SettingsStore::setReadHook(ReadHook hook) {
  g_readHook = hook;
}
void SettingsStore::setSavedListener(SavedListener listener) {
  g_saved = listener;
}

SettingsStore::SettingsStore(const std::string& dir) : dir_(dir), path_(dir + "/" + kFileName) {
  if (load() == Load::Unreadable) {
    unreadable_ = true;
    log("settings: cannot read %s now (%s); playing from the defaults and saving nothing until it can be read",
        path_.c_str(), std::strerror(errno));
  }
}

SettingsStore::Load SettingsStore::load() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) log("settings: cannot create the data folder %s: %s", dir_.c_str(), ec.message().c_str());
  // A temporary file is only ever a flush that did not finish: never the truth.
  // Removing a name never follows a symlink.
  // Only names a flush makes are removed: a file of the player's that merely
  // starts the same way is left alone.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
    if (files::isTemporaryOf(it->path().filename().string(), kFileName)) fs::remove(it->path(), ec);

  Load result = Load::Unreadable;
  for (int attempt = 0; attempt < kReadAttempts && result == Load::Unreadable; ++attempt) result = readAndParse();
  return result;
}

SettingsStore::Load SettingsStore::readAndParse() {
  std::string bytes;
  switch (readAll(path_, bytes)) {
    case Read::Missing: return Load::Missing;  // fresh install
    case Read::Failed: return Load::Unreadable;
    case Read::NotAFile: {
      // A folder, FIFO or symlink under the name: moved aside whole, as it is.
      values_.clear();
      std::error_code ec;
      for (int n = 1; n < 10000; ++n) {
        std::string target = path_ + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (::rename(path_.c_str(), target.c_str()) == 0) {
          syncDir(dir_);
          setAside_ = target;
          log("settings: %s is not a file the store reads (a folder, FIFO, device, link, or over 16 MiB); set it aside as %s; starting from the defaults",
              path_.c_str(), target.c_str());
          return Load::Done;
        }
        break;
      }
      readOnly_ = true;
      log("settings: could not set %s aside; starting from the defaults and saving nothing, so it is kept as it is",
          path_.c_str());
      return Load::Done;
    }
    case Read::Ok: break;
  }
  std::string text = bytes;
  const int marked = markUnreadable(text);
  std::map<std::string, Value> values;
  Salvage salvage(values, marked > 0, endsInNumber(bytes));
  nlohmann::json::sax_parse(text, &salvage);
  values_ = std::move(values);
  if (!salvage.damaged && marked == 0) return Load::Done;

  log("settings: %s is damaged (not an object of integers and strings); keeping its %zu good keys", path_.c_str(),
      values_.size());
  // The good keys are saved at once, so that a kill before the next flush
  // does not find the damaged file again.
  if (setAside(bytes)) writeFile(this->text());
  return Load::Done;
}

bool SettingsStore::setAside(const std::string& bytes) {
  for (int n = 1; n < 10000; ++n) {
    std::string target = path_ + ".corrupt-" + std::to_string(n);
    // Created exclusively: an earlier damaged file (or a symlink) is never written through.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    bool ok = fd >= 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) {
      syncDir(dir_);
      setAside_ = target;
      log("settings: set the unreadable file aside as %s, byte for byte", target.c_str());
      return true;
    }
    if (fd >= 0) ::unlink(target.c_str());
    break;
  }
  readOnly_ = true;
  log("settings: could not set %s aside; keeping its good keys and saving nothing, so it is kept as it is",
      path_.c_str());
  return false;
}

namespace {
// A whole number within int written as a text ("5000"), as a hand edit or
// another program may save it.
std::optional<int> textAsInteger(const std::string& s) {
  if (s.empty() || s.size() > 11) return std::nullopt;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return int(v);
}
}  // namespace

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return textAsInteger(std::get<std::string>(it->second)).value_or(defaultValue);
}

void SettingsStore::keepBeforeKindChange(const std::string& key, bool toInteger) {
  auto it = values_.find(key);
  if (it == values_.end() || keptBeforeChange_ || readOnly_ || unreadable_) return;
  const auto* text = std::get_if<std::string>(&it->second);
  const bool unread = toInteger ? text && !textAsInteger(*text) : text == nullptr;
  if (!unread) return;
  // The file holds a value the game could not read as it asked: kept as it is
  // before the new value replaces it.
  keptBeforeChange_ = true;
  std::string bytes;
  if (readAll(path_, bytes) == Read::Ok) {
    log("settings: %s holds \"%s\" as %s; keeping the file before it is written over", path_.c_str(), key.c_str(),
        toInteger ? "a text" : "a number");
    setAside(bytes);
  }
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
  keepBeforeKindChange(key, true);
  values_[key] = value;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
  keepBeforeKindChange(key, false);
  values_[key] = value;
}

bool SettingsStore::hasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

nlohmann::ordered_json SettingsStore::all() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // Appended in key order: the ordered object's own insert searches every key.
  auto& members = j.get_ref<nlohmann::ordered_json::object_t&>();
  members.reserve(values_.size());
  for (const auto& [k, v] : values_) {
    if (const int* i = std::get_if<int>(&v))
      members.emplace_back(k, *i);
    else
      members.emplace_back(k, std::get<std::string>(v));
  }
  return j;
}

// The file's text, in time linear in the number of keys.
std::string SettingsStore::text() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [k, v] : values_) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += quoted(k);
    out += ": ";
    if (const int* i = std::get_if<int>(&v))
      out += std::to_string(*i);
    else
      out += quoted(std::get<std::string>(v));
  }
  out += first ? "}\n" : "\n}\n";
  return out;
}

bool SettingsStore::flush() {
  if (readOnly_) return false;
  if (unreadable_) {
    // The record on disk is the truth: once it can be read, it replaces the
    // defaults played with meanwhile.
    auto e = errno;
    if (readAndParse() == Load::Unreadable) {
      errno = e;
      return false;
    }
    unreadable_ = false;
    log("settings: %s can be read again", path_.c_str());
    if (readOnly_) return false;
  }
  // Text that is not UTF-8 is written with replacement characters rather than failing the save.
  if (writeFile(text())) {
    flushFailedLogged_ = false;
    if (g_saved) g_saved();
    return true;
  }
  return false;
}

bool SettingsStore::writeFile(const std::string& text) {
  std::string error;
  files::WriteOptions options;
  options.hook = g_hook;
  // Whatever else stood under the name was set aside when the store opened.
  options.replaceAny = true;
  const bool ok = files::writeAtomically(path_, text, error, options);
  // One line per run of failures, not one per flush.
  if (!error.empty() && !flushFailedLogged_) {
    log("settings: %s %s (%s)", ok ? "saved" : "could not save", path_.c_str(), error.c_str());
    flushFailedLogged_ = true;
  }
  return ok;
}

}  // namespace eng
