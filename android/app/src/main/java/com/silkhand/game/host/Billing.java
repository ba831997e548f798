// The store behind the six purchase methods. A completed purchase is reported
// through Paid, on whatever thread the store calls back on; the activity hands
// it to the game's native nativePaySuccess (Purchases), which credits it at the
// game's next frame, and runs the purchase's consume once the record holding
// it is on disk. A store consumes (acknowledges) a purchase only there: one
// whose process dies before is delivered again. An APK without a store keeps
// the do-nothing default: a purchase never completes and the player is charged
// nothing.
package com.silkhand.game.host;

public interface Billing {
  interface Paid {
    /** The purchase completed; consume runs, on the game's thread, once its coins are stored. */
    void paid(int coins, Runnable consume);
  }

  /** Starts the purchase of the pack; calls paid once if and when it completes. */
  void buy(CoinPack pack, Paid paid);

  Billing NONE = (pack, paid) -> {};
}
