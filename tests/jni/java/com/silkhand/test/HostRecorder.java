// What the stand-in host activity does behind each of its methods: records the
// call, throws when told to, answers the configured value, and completes a
// purchase through the host's ledger (nativePaySuccess, consumed once the
// game has stored it) at once or from a billing thread.
package com.silkhand.test;

import com.silkhand.game.AppActivity;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public final class HostRecorder {
  private HostRecorder() {}

  /** Every host method called, oldest first, with the thread it was called on. */
  public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
  public static final List<Thread> callThreads = Collections.synchronizedList(new ArrayList<>());
  /** What a "()I" method answers (0 when not set). */
  public static final Map<String, Integer> answers = new HashMap<>();
  /** Methods that throw this exception when called. */
  public static final Map<String, RuntimeException> throwing = new HashMap<>();
  /** The coins a purchase method completes with (not set: the purchase never completes). */
  public static final Map<String, Integer> purchases = new HashMap<>();
  /** Purchases complete on a billing thread of their own rather than inside the call. */
  public static boolean billingThread = false;
  /** The billing thread of the last purchase, for the test to join. */
  public static Thread lastBilling;

  public static void call(String method) {
    calls.add(method);
    callThreads.add(Thread.currentThread());
    RuntimeException e = throwing.get(method);
    if (e != null) throw e;
  }

  public static int query(String method) {
    call(method);
    return answers.getOrDefault(method, 0);
  }

  /** Each paymentsStored call's count, with its thread. */
  public static final List<Long> storedCalls = Collections.synchronizedList(new ArrayList<>());
  public static final List<Thread> storedThreads = Collections.synchronizedList(new ArrayList<>());
  /** The purchases consumed at the store (their coins), once the game had stored them. */
  public static final List<Integer> consumed = Collections.synchronizedList(new ArrayList<>());
  /** Runs when a purchase is consumed, before it is counted (the test reads the record there). */
  public static volatile Runnable onConsume = () -> {};

  public static void stored(long stored) {
    storedCalls.add(stored);
    storedThreads.add(Thread.currentThread());
  }

  /** A purchase completed at the store: through the host's ledger, consumed once stored. */
  public static void pay(int coins) {
    AppActivity.purchases.paid(coins, () -> {
      onConsume.run();
      consumed.add(coins);
    });
  }

  public static void purchase(String method) {
    call(method);
    Integer coins = purchases.get(method);
    if (coins == null) return;
    if (!billingThread) {
      pay(coins);
      return;
    }
    lastBilling = new Thread(() -> pay(coins), "billing");
    lastBilling.start();
  }

  public static int count(String method) {
    synchronized (calls) {
      return Collections.frequency(calls, method);
    }
  }
}
