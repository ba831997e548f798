// Completed purchases between the store and the game. Each is handed to the
// game (nativePaySuccess) and held, not yet consumed at the store, until the
// game says the record holding it is on disk: paymentsStored(n), on the game's
// thread, means the first n purchases handed over are stored. Only then does
// each one's consume run, so a process that dies in between leaves the
// purchase unconsumed, and the store delivers it again on the next start.
package com.silkhand.game.host;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

public final class Purchases {
  /** The game's side: credits the coins (AppActivity.nativePaySuccess). */
  public interface Game {
    void pay(int coins);
  }

  private final Game game;
  private final ArrayDeque<Runnable> held = new ArrayDeque<>();
  private long handed;
  private long consumed;

  public Purchases(Game game) {
    this.game = game;
  }

  /**
   * A purchase completed, on any thread: the coins go to the game, and consume
   * runs once they are stored. Handed over in the order the game counts them.
   */
  public void paid(int coins, Runnable consume) {
    synchronized (held) {
      held.add(consume);
      handed++;
      game.pay(coins);
    }
  }

  /** The game's word: the first stored purchases handed over are on disk. */
  public void stored(long stored) {
    List<Runnable> ready = new ArrayList<>();
    synchronized (held) {
      while (consumed < stored && !held.isEmpty()) {
        ready.add(held.poll());
        consumed++;
      }
    }
    for (Runnable r : ready) r.run();
  }

  /** Purchases handed to the game and not yet stored. */
  public int waiting() {
    synchronized (held) {
      return held.size();
    }
  }
}
