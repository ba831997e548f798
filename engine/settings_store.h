// The key-value settings store: integers and strings by key, kept in one JSON
// file in the data folder (docs/settings.md).
//
// Setters change memory only; flush() writes the whole store to disk at once.
// A flush is atomic: a crash or kill at any moment leaves either the old file
// or the new one. A damaged file is copied aside byte for byte under a new name
// and its good keys are kept; a value of the wrong type falls back to its
// default alone. A file that exists but cannot be read right now is never
// written over: the store starts from the defaults and tries it again at each
// flush.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/safe_file.h"

namespace eng {

class SettingsStore {
 public:
  // The process-wide store, opened on first use in defaultDirectory().
  static SettingsStore& get();
  // Replaces the process-wide store with one opened in dir, as a fresh start of
  // the program would (tests and the runner use it).
  static SettingsStore& open(const std::string& dir);
  // --data-dir, else $XDG_DATA_HOME/NAME, else ~/.local/share/NAME (NAME: the program's data folder).
  static std::string defaultDirectory();
  // Makes dir when missing and takes its lock for the rest of the process, so
  // that one copy of the program at a time keeps the store there. False with a
  // message for the player when the folder cannot be made or another process
  // holds it.
  static bool claimDirectory(const std::string& dir, std::string& error);
  // Adds the "settings" section (the whole store) to the runner's dump.
  static void registerWithRunner();

  // Opens (and loads) the store in dir; the folder is created when missing.
  explicit SettingsStore(const std::string& dir);

  int getIntegerForKey(const std::string& key, int defaultValue) const;
  void setIntegerForKey(const std::string& key, int value);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
  void setStringForKey(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;

  // Writes the store to disk now. False when it could not; the values stay in
  // memory either way. The first failure after a save that worked is logged, in
  // one line naming the step that failed; the failures after it, until a save
  // works again, are not (a full disk fails every flush of a session).
  bool flush();

  // Every key and value, keys in order.
  nlohmann::ordered_json all() const;

  const std::string& directory() const { return dir_; }
  const std::string& filePath() const { return path_; }
  // Where an unreadable file was set aside on load, or empty.
  const std::string& setAsidePath() const { return setAside_; }

  // Whether the file on disk could not be read yet (it is tried again at each flush).
  bool waitingForFile() const { return unreadable_; }

  // Called after every flush that wrote the store to disk, whatever asked for
  // it: what was kept only in memory through failed flushes is on disk now.
  using SavedListener = void (*)();
  static void setSavedListener(SavedListener listener);

  // Steps of a flush, for tests that crash a writer at each of them.
  using FlushStep = files::WriteStep;
  using FlushHook = files::WriteHook;
  static void setFlushHook(FlushHook hook);
  // Called before the file is opened for reading; a non-zero errno makes that
  // attempt fail with it (tests of a file that cannot be read for a moment).
  using ReadHook = int (*)();
  static void setReadHook(ReadHook hook);

 private:
  using Value = std::variant<int, std::string>;
  enum class Load { Done, Missing, Unreadable };
  Load load();
  Load readAndParse();
  bool setAside(const std::string& bytes);
  // Before a value of one kind is written over one of the other kind that could
  // not be read as asked, the file is kept aside once.
  void keepBeforeKindChange(const std::string& key, bool toInteger);
  bool writeFile(const std::string& text);
  std::string text() const;

  std::string dir_, path_, setAside_;
  std::map<std::string, Value> values_;
  // True when the file on disk could not be set aside: then nothing is written,
  // so it is never overwritten.
  bool readOnly_ = false;
  // True while the file exists but could not be read: nothing is written until it is.
  bool unreadable_ = false;
  bool flushFailedLogged_ = false;
  bool keptBeforeChange_ = false;
};

}  // namespace eng
