#include "game/app/host_natives.h"

#include "engine/log.h"
#include "engine/platform.h"

namespace {
std::function<void(int)>& payHandler() {
  static auto* h = new std::function<void(int)>();
  return *h;
}
}  // namespace

void setPaySuccessHandler(std::function<void(int)> handler) { payHandler() = std::move(handler); }

void nativePaySuccess(int coins) {
  if (auto& h = payHandler()) {
    h(coins);
    return;
  }
  eng::log("purchase of %d coins not credited: no coin shop in this build", coins);
}

void MessageBox(const std::string& message, const std::string& title) { eng::platform::messageBox(message, title); }
