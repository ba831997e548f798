// The one way the game reaches the host activity: static methods looked up by
// class, name and signature ("()V": no arguments, no result; "()I": an int). A
// method the host does not have is skipped with one debug line, and the player
// sees nothing. What comes back from the host arrives through the native
// methods of game/app/host_natives.h, on the main thread; the hosts here
// report their purchases through reportPurchase, which the game points at its
// nativePaySuccess at start-up.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The host activity class ("package/Class"), which every host call names.
extern std::string AppActivityClassName;

struct HostCall {
  std::string className;
  std::string method;
  std::string signature;
  bool found = false;
  int result = 0;  // 0 for a "()V" method or a skipped call
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // Calls the method if the host has it: its result (0 for "()V"), or nothing
  // when it is missing (the call is skipped with a debug line). A host that
  // looks its methods up once and keeps them (the JNI host) replaces it.
  virtual std::optional<int> call(const std::string& className, const std::string& method,
                                  const std::string& signature);
  // The "()I" call: its result, or 0 when the method is missing or threw.
  // call(...).value_or(0), unless a host has a cheaper way to say the same.
  virtual int callInt(const std::string& className, const std::string& method);
  // The record holding the first `stored` purchases of the run (nativePaySuccess
  // calls, counted from 1) is on disk: a host that holds a purchase back from
  // its store (unconsumed) until then may let it go now. The JNI host calls the
  // activity's static "(J)V" method paymentsStored; the others need nothing.
  virtual void paymentsStored(long stored) { (void)stored; }
  // Whether a service stands behind the "()V" method of the host activity: a
  // phone's host opens the page, runs the share or the purchase (and an older
  // one that lacks the method skips the call as ever). The desktop host has
  // the methods with nothing behind them, and says no; the buttons that would
  // call one then say what they do on a phone instead.
  virtual bool serves(const std::string& method) const;
  // The price of the coin pack the purchase method sells, as the host's store
  // writes it ("0,99 €"), or "" where the host gives none.
  virtual std::string packPrice(const std::string& method) const;

 protected:
  virtual bool hasMethod(const std::string& className, const std::string& method,
                         const std::string& signature) const = 0;
  virtual int invoke(const std::string& className, const std::string& method, const std::string& signature) = 0;
  // Told of every call, found or skipped, after it has run.
  virtual void onCall(const HostCall&) {}
};

// The host of this run; the desktop host until one is set.
HostBridge& host();
void setHost(std::unique_ptr<HostBridge> h);

// Where a completed purchase goes: the game's nativePaySuccess, set at start-up.
void setPurchaseListener(std::function<void(int coins)> listener);
// A host's purchase has completed; with no listener it is logged and dropped.
void reportPurchase(int coins);

// The direct look-up of the coin shop and the video buttons: a "()V" method of
// the host activity class. True when it was found and called.
bool callActivityMethod(const std::string& method);
