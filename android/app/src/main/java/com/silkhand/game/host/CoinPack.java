// The six coin packs of the shop: the host method the game calls, the store's
// product id and the coins the pack credits (what its button shows; the method
// names carry a tenth of it).
package com.silkhand.game.host;

public enum CoinPack {
  PACK_3000("buy300Coins", "coins_3000", 3000),
  PACK_9450("buy945Coins", "coins_9450", 9450),
  PACK_17250("buy1725Coins", "coins_17250", 17250),
  PACK_37500("buy3750Coins", "coins_37500", 37500),
  PACK_121500("buy12150Coins", "coins_121500", 121500),
  PACK_405000("buy40500Coins", "coins_405000", 405000);

  public final String hostMethod;
  public final String productId;
  public final int coins;

  CoinPack(String hostMethod, String productId, int coins) {
    this.hostMethod = hostMethod;
    this.productId = productId;
    this.coins = coins;
  }
}
