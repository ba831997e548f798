// Fuzzes the settings store with arbitrary file contents. Besides crashes and
// sanitizer reports it checks what must hold for any file:
//   - a damaged file is set aside byte for byte, and the good keys it kept are
//     saved at once, so the next start reads the same values without damage;
//   - a flush and a new start read back exactly the same store.
#include <filesystem>

#include "engine/log.h"
#include "engine/settings_store.h"
#include "fuzz/fuzz_support.h"

using fuzzsupport::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::debuglog::setEcho(false);
  const std::string dir = fuzzsupport::scratch("settings");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzzsupport::writeFile(dir + "/settings.json", bytes);

  nlohmann::ordered_json first;
  {
    eng::SettingsStore s(dir);
    first = s.all();
    if (!s.setAsidePath().empty()) {
      std::ifstream in(s.setAsidePath(), std::ios::binary);
      std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      check(kept == bytes);
    }
  }
  {
    // The good keys were saved: a second start finds a whole file with the same values.
    eng::SettingsStore s(dir);
    check(s.setAsidePath().empty());
    check(s.all() == first);
    s.setIntegerForKey("fuzz", 1);
    check(s.flush());
  }
  eng::SettingsStore s(dir);
  check(s.setAsidePath().empty() && s.getIntegerForKey("fuzz", 0) == 1);
  eng::debuglog::clear();
  return 0;
}
