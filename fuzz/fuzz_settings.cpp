// Fuzzes the settings store with arbitrary file contents. Besides crashes and
// sanitizer reports it checks what must hold for any file:
//   - a damaged file is set aside byte for byte, and the good keys it kept are
//     saved at once, so the next start reads the same values without damage;
//   - a flush and a new start read back exactly the same store.
// An input whose first byte is 1 or 2 is one member's value instead, placed
// among good keys (the second byte picks where): 1 makes it a JSON number of
// the input's digits (1e400, 99999999999, -0.5 ...), 2 a text of the input's
// bytes (bad bytes, lone surrogates, bad escapes, raw control characters).
// Whatever the store makes of that value, every good key around it is kept.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/log.h"
#include "engine/settings_store.h"
#include "fuzz/fuzz_support.h"

using fuzzsupport::check;

namespace {

// A JSON number from the input's bytes: sign, digits, fraction, exponent.
std::string numberFrom(const std::string& in) {
  std::string n;
  size_t i = 0;
  auto digits = [&](size_t most) {
    std::string d;
    while (i < in.size() && d.size() < most) d += char('0' + static_cast<unsigned char>(in[i++]) % 10);
    return d.empty() ? std::string("0") : d;
  };
  const unsigned shape = in.empty() ? 0 : static_cast<unsigned char>(in[i++]);
  if (shape & 1) n += '-';
  std::string whole = digits(1 + (shape >> 3) % 24);
  if (whole.size() > 1 && whole[0] == '0') whole[0] = '1';
  n += whole;
  if (shape & 2) n += "." + digits(1 + (shape >> 5));
  if (shape & 4) n += std::string("e") + ((shape & 0x80) ? "-" : "+") + digits(3);
  return n;
}

// A JSON text from the input's bytes: no quote, and no backslash left to escape the closing one.
std::string textFrom(const std::string& in) {
  std::string t;
  for (char c : in)
    if (c != '"') t += c;
  size_t slashes = 0;
  while (slashes < t.size() && t[t.size() - 1 - slashes] == '\\') ++slashes;
  if (slashes % 2) t.pop_back();
  return "\"" + t + "\"";
}

void neighbours(const std::string& dir, int mode, size_t where, const std::string& in) {
  const std::string value = mode == 1 ? numberFrom(in) : textFrom(in);
  const std::vector<std::string> good = {"\"iUserCoin\": 1234", "\"sName\": \"silk\"", "\"iUserStage\": 37",
                                         "\"sLast\": \"z\""};
  std::string file = "{";
  for (size_t i = 0; i <= good.size(); ++i) {
    if (i == where % (good.size() + 1)) file += (file.size() > 1 ? ", " : "") + std::string("\"odd\": ") + value;
    if (i < good.size()) file += (file.size() > 1 ? ", " : "") + good[i];
  }
  file += "}";
  fuzzsupport::writeFile(dir + "/settings.json", file);
  eng::SettingsStore s(dir);
  check(s.getIntegerForKey("iUserCoin", 0) == 1234);
  check(s.getStringForKey("sName", "") == "silk");
  check(s.getIntegerForKey("iUserStage", 0) == 37);
  check(s.getStringForKey("sLast", "") == "z");
  // A whole number within int saved as a text is read as that number.
  if (mode == 2 && value.size() >= 3 && value.size() <= 11) {
    const std::string body = value.substr(1, value.size() - 2);
    bool digits = !body.empty() && body != "-";
    for (size_t i = 0; i < body.size(); ++i)
      digits = digits && (std::isdigit(static_cast<unsigned char>(body[i])) || (i == 0 && body[i] == '-'));
    const long long v = digits ? std::stoll(body) : 0;
    if (digits && v >= INT_MIN && v <= INT_MAX) check(s.getIntegerForKey("odd", -7) == int(v));
  }
  eng::SettingsStore again(dir);
  check(again.setAsidePath().empty() && again.all() == s.all());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::debuglog::setEcho(false);
  const std::string dir = fuzzsupport::scratch("settings");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size >= 2 && (data[0] == 1 || data[0] == 2)) {
    neighbours(dir, data[0], data[1], bytes.substr(2));
    eng::debuglog::clear();
    return 0;
  }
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
