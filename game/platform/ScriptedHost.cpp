/*
 * Lets a script decide what the host has and answers, and records the calls made to it. A method's
 * entry in overrides_ is consulted first by serves, hasMethod and invoke; without one the desktop
 * host's rules apply. The runner commands "host" and "price" change the ScriptedHost that is
 * current when they run, while "pay" goes straight to reportPurchase. The dump reads the recorded
 * calls back as JSON.
 */
#include "game/platform/ScriptedHost.h"

#include <nlohmann/json.hpp>

#include <climits>

#include "engine/runner.h"

void ScriptedHost::setAnswer(const std::string& method, int value) {
  overrides_[method] = value;
}

void ScriptedHost::setMissing(const std::string& method) {
  // An entry holding nullopt differs from no entry: it hides a method the desktop host has, where
  // no entry would fall back to the desktop's answer.
  overrides_[method] = std::nullopt;
}

void ScriptedHost::setPrice(const std::string& method, const std::string& price) {
  if (price.empty())
    prices_.erase(method);
  else
    prices_[method] = price;
}

bool ScriptedHost::serves(const std::string& method) const {
  if (auto it = overrides_.find(method); it != overrides_.end()) return it->second.has_value();
  return DesktopHost::serves(method);
}

std::string ScriptedHost::packPrice(const std::string& method) const {
  auto it = prices_.find(method);
  return it == prices_.end() ? std::string() : it->second;
}

bool ScriptedHost::hasMethod(const std::string& className, const std::string& method,
                             const std::string& signature) const {
  if (auto it = overrides_.find(method); it != overrides_.end()) {
    // The signature is not compared, so one scripted name answers both "()V" and "()I" calls.
    return className == AppActivityClassName && !signature.empty() && it->second.has_value();
  }
  return DesktopHost::hasMethod(className, method, signature);
}

int ScriptedHost::invoke(const std::string&, const std::string& method, const std::string&) {
  // An override replaces the purchase too: after "host buy300Coins 1" the call is found but
  // credits no coins. The 1 is also lost, since HostBridge::call reports 0 for "()V".
  if (auto it = overrides_.find(method); it != overrides_.end()) return it->second.value_or(0);
  if (sandboxCoins(method) > 0) completePurchase(method);
  return 0;
}

// Runs after invoke, so a purchase has already reached the listener when its call is recorded. The
// 10001st entry drops the oldest 5000 and leaves 5001, so a dump of a long run starts later than
// its first call.
void ScriptedHost::onCall(const HostCall& c) {
  calls_.push_back(c);
  // Bounded: a run that loops on host calls must not grow without end.
  if (calls_.size() > 10000) calls_.erase(calls_.begin(), calls_.begin() + 5000);
}

nlohmann::ordered_json dumpHostCalls() {
  nlohmann::ordered_json j = nlohmann::ordered_json::array();
  // The cast gives null for any other kind of host, and the section is then an empty array.
  auto* scripted = dynamic_cast<ScriptedHost*>(&host());
  if (!scripted) return j;
  for (auto& c : scripted->calls()) {
    nlohmann::ordered_json e;
    e["class"] = c.className;
    e["method"] = c.method;
    e["signature"] = c.signature;
    e["found"] = c.found;
    // The result is written only where it means something; a skipped or "()V" call always holds 0.
    if (c.found && c.signature == "()I") e["result"] = c.result;
    j.push_back(std::move(e));
  }
  return j;
}

namespace {

// The range is checked while the value is still a long, since narrowing first could turn a number
// too large for int into a different one. On failure out is left as it was.
bool parseIntArg(const std::string& s, int& out) {
  long v = 0;
  if (!eng::parseInt(s, v) || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Gives null and fills in the error text when the host is of another kind; the caller then fails
// its command with that text.
ScriptedHost* scriptedHost(std::string& e) {
  auto* h = dynamic_cast<ScriptedHost*>(&host());
  if (!h) e = "this run's host is not scripted";
  return h;
}

}  // namespace

void addHostScriptCommands() {
  auto& r = eng::Runner::get();
  // The first function only checks the arguments and the second acts on them, parsing the number
  // again because the checked value is not kept.
  r.addCommand("host", {2, 2,
                        [](const std::vector<std::string>& a, std::string& e) {
                          int v;
                          if (a[1] != "missing" && !parseIntArg(a[1], v)) {
                            e = "needs a whole number or 'missing', not '" + a[1] + "'";
                            return false;
                          }
                          return true;
                        },
                        [](const std::vector<std::string>& a, std::string& e) {
                          auto* h = scriptedHost(e);
                          if (!h) return false;
                          int v = 0;
                          if (a[1] == "missing")
                            h->setMissing(a[0]);
                          else if (parseIntArg(a[1], v))
                            h->setAnswer(a[0], v);
                          return true;
                        }});
  // The price's words are joined by one space: "price buy300Coins US$ 0.99".
  r.addCommand("price", {2, 4, [](const std::vector<std::string>&, std::string&) { return true; },
                         [](const std::vector<std::string>& a, std::string& e) {
                           auto* h = scriptedHost(e);
                           if (!h) return false;
                           // The first argument is the method, which leaves one to three words for
                           // the price.
                           std::string price = a[1];
                           for (size_t i = 2; i < a.size(); ++i) price += " " + a[i];
                           h->setPrice(a[0], price);
                           return true;
                         }});
  // Needs no scripted host and makes no host call, so the payment does not show up among the
  // recorded calls.
  r.addCommand("pay", {1, 1,
                       [](const std::vector<std::string>& a, std::string& e) {
                         int v;
                         if (!parseIntArg(a[0], v)) {
                           e = "needs a whole number of coins, not '" + a[0] + "'";
                           return false;
                         }
                         return true;
                       },
                       [](const std::vector<std::string>& a, std::string&) {
                         int coins = 0;
                         parseIntArg(a[0], coins);
                         reportPurchase(coins);
                         return true;
                       }});
  r.addDumpSection("hostCalls", dumpHostCalls);
}
