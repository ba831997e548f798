// The host of a headless run. It has the desktop host's methods (purchases only
// with --sandbox-store, which complete at once as on the desktop) and answers
// what the script sets: "host NAME VALUE" makes NAME exist and answer VALUE
// (and serve, as a phone's would), "host NAME missing" takes it away, and
// "price NAME TEXT" gives the purchase NAME a price. Nothing is logged for a
// found call; every call, found or skipped, is recorded for the dump section
// "hostCalls".
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/DesktopHost.h"

class ScriptedHost : public DesktopHost {
 public:
  explicit ScriptedHost(bool sandboxStore) : DesktopHost(sandboxStore) {}

  // The method exists (with any signature) and answers value.
  void setAnswer(const std::string& method, int value);
  // The method does not exist.
  void setMissing(const std::string& method);
  // The price the store gives the purchase method; "" gives none.
  void setPrice(const std::string& method, const std::string& price);

  bool serves(const std::string& method) const override;
  std::string packPrice(const std::string& method) const override;

  // Every call since the host was set, oldest first.
  const std::vector<HostCall>& calls() const { return calls_; }

 protected:
  bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const override;
  int invoke(const std::string& className, const std::string& method, const std::string& signature) override;
  void onCall(const HostCall& c) override;

 private:
  std::map<std::string, std::optional<int>> overrides_;  // nullopt: missing
  std::map<std::string, std::string> prices_;
  std::vector<HostCall> calls_;
};

// The dump section "hostCalls": [{class, method, signature, found, result}], every
// call since the start. Empty when the host of this run is not scripted.
nlohmann::ordered_json dumpHostCalls();

// Registers the script commands "host NAME VALUE", "price NAME TEXT" and "pay COINS" and the dump
// section "hostCalls" with the runner.
void addHostScriptCommands();
