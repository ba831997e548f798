// The store behind the six purchase methods. A completed purchase is reported
// through Paid, on whatever thread the store calls back on; the activity hands
// it to the game's native nativePaySuccess, which queues it for the game's
// next frame. An APK without a store keeps the do-nothing default: a purchase
// never completes and the player is charged nothing.
package com.silkhand.game.host;

public interface Billing {
  interface Paid {
    void paid(int coins);
  }

  /** Starts the purchase of the pack; calls paid once if and when it completes. */
  void buy(CoinPack pack, Paid paid);

  Billing NONE = (pack, paid) -> {};
}
