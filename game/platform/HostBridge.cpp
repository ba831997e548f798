/*
 * Routes the game's calls to one process-wide host and carries completed purchases back to one
 * listener. A call is looked up, run if found, and then passed to onCall either way. Both the host
 * and the listener can be replaced at run time, and host() makes a desktop host if it is asked for
 * before one is set.
 */
#include "game/platform/HostBridge.h"

#include "engine/log.h"
#include "game/platform/DesktopHost.h"

std::string AppActivityClassName = "com/silkhand/game/AppActivity";

namespace {
std::unique_ptr<HostBridge>& current() {
  static auto* h = new std::unique_ptr<HostBridge>();
  return *h;
}

std::function<void(int)>& purchaseListener() {
  static auto* l = new std::function<void(int)>();
  return *l;
}
}  // namespace

std::optional<int> HostBridge::call(const std::string& className, const std::string& method,
                                    const std::string& signature) {
  HostCall c{className, method, signature, hasMethod(className, method, signature), 0};
  if (!c.found) {
    eng::log("host: no method %s.%s %s; call skipped", className.c_str(), method.c_str(), signature.c_str());
    onCall(c);
    return std::nullopt;
  }
  c.result = invoke(className, method, signature);
  // Only a signature ending in 'I' keeps its result, so a "()V" method reports 0 whatever invoke
  // returned.
  if (signature.empty() || signature.back() != 'I') c.result = 0;
  onCall(c);
  return c.result;
}

int HostBridge::callInt(const std::string& className, const std::string& method) {
  static const std::string intSignature = "()I";
  return call(className, method, intSignature).value_or(0);
}

bool HostBridge::serves(const std::string&) const {
  return true;
}

std::string HostBridge::packPrice(const std::string&) const {
  return {};
}

HostBridge& host() {
  auto& h = current();
  // This default has no sandbox store, so purchase methods are missing from it.
  if (!h) h = std::make_unique<DesktopHost>(false);
  return *h;
}

void setHost(std::unique_ptr<HostBridge> h) {
  // Destroys the previous host, so a reference kept from host() must not be used after this.
  current() = std::move(h);
}

void setPurchaseListener(std::function<void(int)> listener) {
  purchaseListener() = std::move(listener);
}

void reportPurchase(int coins) {
  // Calling an empty std::function would throw, hence the test.
  if (purchaseListener())
    purchaseListener()(coins);
  else
    eng::log("host: a purchase of %d coins with nothing to credit it", coins);
}

// True says only that the method exists: on the desktop "LikeOnFB" is merely logged and still
// gives true.
bool callActivityMethod(const std::string& method) {
  return host().call(AppActivityClassName, method, "()V").has_value();
}
