// The game in a real Java VM with the stand-in host activity: each scenario is
// one process (the engine is process-wide), started by ctest as
//   java -Xcheck:jni ... com.silkhand.test.JvmHostTest SCENARIO CONTENT DATADIR
// and fails with a message and a non-zero exit.
package com.silkhand.test;

import com.silkhand.game.AppActivity;
import com.silkhand.game.Headless;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;

public final class JvmHostTest {
  // Design points of the buttons the scenarios tap.
  static final float[] ZONE_COIN_BUTTON = {374, 139};
  static final float[] SHOP_3000_PACK = {362, 941};
  static final float[] STRIP_ALDER = {88, 74};
  static final float[] STRIP_MORE_GAMES = {499, 74};

  static String content;
  static String dataDir;

  public static void main(String[] args) throws Exception {
    content = args[1];
    dataDir = args[2];
    clean(Paths.get(dataDir));
    switch (args[0]) {
      case "shop": shop(); break;
      case "update": update(); break;
      case "survive": survive(); break;
      case "billing": billing(); break;
      case "text": text(); break;
      case "burst": burst(); break;
      case "refused": refused(); break;
      default: throw new IllegalArgumentException("no scenario " + args[0]);
    }
    Headless.stop();
    clean(Paths.get(dataDir));
    System.out.println("ok " + args[0]);
  }

  // --- scenarios

  /** A purchase reaches buy300Coins; the host answers nativePaySuccess(3000) inside the call. */
  static void shop() {
    HostRecorder.purchases.put("buy300Coins", 3000);
    start("--start", "zones");
    Headless.frames(40);
    tap(ZONE_COIN_BUTTON);
    tap(SHOP_3000_PACK);
    check(HostRecorder.count("buy300Coins") == 1, "buy300Coins was called " + HostRecorder.count("buy300Coins") + " times");
    check(HostRecorder.callThreads.get(HostRecorder.calls.lastIndexOf("buy300Coins")) == Thread.currentThread(),
        "host methods are called on the game's main thread");
    Map<String, Object> d = dump();
    equal(settings(d).get("iUserCoin"), 5000.0, "balance after the purchase");
    equal(alerts(d), List.of(alert("Received 3000 coins", "Message")), "alerts");
    // Stored inside the call, so consumed before buy300Coins returned.
    equal(HostRecorder.storedCalls, List.of(1L), "paymentsStored calls");
    equal(HostRecorder.consumed, List.of(3000), "purchases consumed at the store");
    Headless.frames(1);
    equal(shownText(dump(), "coinLabel"), "5000", "the zone map's coin label a frame later");
  }

  /** IsNewVersionAvailable answering 1 shows the update prompt over the title (the pack beside the library). */
  static void update() {
    HostRecorder.answers.put("IsNewVersionAvailable", 1);
    Headless.start(new String[] {"--data-dir", dataDir, "--device-language", "en"});
    Headless.frames(2);
    Map<String, Object> d = dump();
    equal(d.get("scene"), "StartScene", "scene");
    check(findShown(d.get("nodes"), "UpdateLayer") != null, "the update prompt is shown");
    equal(HostRecorder.count("IsNewVersionAvailable"), 1, "version checks");
  }

  /** An older host lacks a method and one method throws: one log line each, and the game goes on. */
  static void survive() {
    HostRecorder.throwing.put("IsNewVersionAvailable", new IllegalStateException("store unreachable"));
    HostRecorder.throwing.put("OpenMoreGame", new UnsupportedOperationException("no browser"));
    start();
    Headless.frames(200);  // past the logo
    tap(STRIP_ALDER);
    Headless.frames(10);
    tap(STRIP_ALDER);
    tap(STRIP_MORE_GAMES);
    Headless.frames(10);
    Map<String, Object> d = dump();
    List<?> log = (List<?>) d.get("log");
    String cls = "com/silkhand/game/AppActivity";
    equal(count(log, "host: no method " + cls + ".DownloadProjectAlder ()V; call skipped"), 1, "missing-method lines in " + log);
    equal(count(log, "host: " + cls + ".IsNewVersionAvailable ()I threw java.lang.IllegalStateException: store unreachable; cleared"),
        1, "lines for the throwing version check in " + log);
    equal(count(log, "host: " + cls + ".OpenMoreGame ()V threw java.lang.UnsupportedOperationException: no browser; cleared"),
        1, "lines for the throwing more-games page in " + log);
    equal(HostRecorder.count("OpenMoreGame"), 1, "more-games calls");
    equal(d.get("scene"), "StartScene", "scene");
    check(findShown(d.get("nodes"), "UpdateLayer") == null, "a version check that threw shows no prompt");
    double frame = (Double) d.get("frame");
    Headless.frames(5);
    equal(dump().get("frame"), frame + 5, "frames run on after the failures");
  }

  /** A purchase completed on the billing thread lands exactly once, at the start of the next frame. */
  static void billing() throws InterruptedException {
    HostRecorder.purchases.put("buy300Coins", 3000);
    HostRecorder.billingThread = true;
    start("--start", "zones");
    Headless.frames(40);
    tap(ZONE_COIN_BUTTON);
    tap(SHOP_3000_PACK);
    HostRecorder.lastBilling.join();
    Map<String, Object> d = dump();
    equal(settings(d).get("iUserCoin"), null, "the balance before the next frame (never written yet)");
    equal(alerts(d), List.of(), "alerts before the next frame");
    equal(HostRecorder.consumed, List.of(), "purchases consumed before they are stored");
    // When the store consumes the purchase, the record on disk already holds it.
    List<String> onDisk = new ArrayList<>();
    HostRecorder.onConsume = () -> onDisk.add(readRecord());
    Headless.frames(1);
    d = dump();
    equal(settings(d).get("iUserCoin"), 5000.0, "balance on the next frame");
    equal(alerts(d), List.of(alert("Received 3000 coins", "Message")), "alerts on the next frame");
    equal(HostRecorder.consumed, List.of(3000), "purchases consumed on the next frame");
    check(onDisk.size() == 1 && onDisk.get(0).contains("\"iUserCoin\": 5000"), "the record when consumed: " + onDisk);
    check(HostRecorder.storedThreads.get(0) == Thread.currentThread(), "paymentsStored comes on the game's thread");
    Headless.frames(10);
    d = dump();
    equal(settings(d).get("iUserCoin"), 5000.0, "balance ten frames on");
    equal(alerts(d).size(), 1, "alerts ten frames on");
  }

  /** MessageBox texts in CJK and with emoji arrive unchanged, on the main thread and from another. */
  static void text() throws InterruptedException {
    start("--start", "zones");
    Headless.frames(1);
    String message = "恭喜獲得 3000 金幣 🎉👍🏽 𠀋";  // U+2000B lies beyond the basic plane too
    String title = "訊息 ✨";
    AppActivity.MessageBox(message, title);
    equal(alerts(dump()), List.of(alert(message, title)), "alert from the main thread");
    Thread t = new Thread(() -> AppActivity.MessageBox("금화 지급 🪙", "メッセージ"), "host-ui");
    t.start();
    t.join();
    equal(alerts(dump()).size(), 1, "a host thread's alert waits for the next frame");
    Headless.frames(1);
    equal(alerts(dump()), List.of(alert(message, title), alert("금화 지급 🪙", "メッセージ")), "alerts a frame later");
  }

  /** Purchases from four billing threads before one frame: all credited in one flush, each consumed once. */
  static void burst() throws InterruptedException {
    start("--start", "zones");
    Headless.frames(1);
    Thread[] threads = new Thread[4];
    for (int t = 0; t < threads.length; t++) {
      threads[t] = new Thread(() -> {
        for (int i = 0; i < 2500; i++) HostRecorder.pay(3);
      }, "billing-" + t);
      threads[t].start();
    }
    for (Thread t : threads) t.join();
    equal(HostRecorder.consumed.size(), 0, "purchases consumed before the frame");
    Headless.frames(1);
    Map<String, Object> d = dump();
    equal(settings(d).get("iUserCoin"), 2000.0 + 3 * 10000, "balance after the burst");
    equal(HostRecorder.storedCalls, List.of(10000L), "one paymentsStored for the burst's one flush");
    equal(HostRecorder.consumed.size(), 10000, "purchases consumed");
    equal(AppActivity.purchases.waiting(), 0, "purchases still held");
  }

  /** A start the game refuses leaves nothing running, and a good start follows. */
  static void refused() {
    try {
      start("--start", "nowhere");
      throw new AssertionError("--start nowhere was taken");
    } catch (IllegalArgumentException e) {
      check(e.getMessage().startsWith("--start nowhere: unknown scene 'nowhere'"), "refusal: " + e.getMessage());
    }
    try {
      Headless.frames(1);
      throw new AssertionError("a refused start left a run to drive");
    } catch (IllegalStateException e) {
      equal(e.getMessage(), "Headless.start has not run", "frames after a refused start");
    }
    start("--start", "zones");
    Headless.frames(2);
    equal(dump().get("scene"), "ZoneScene", "scene of the start that follows");
  }

  // --- helpers

  static String readRecord() {
    try {
      return new String(Files.readAllBytes(Paths.get(dataDir, "settings.json")), java.nio.charset.StandardCharsets.UTF_8);
    } catch (IOException e) {
      return "unreadable: " + e;
    }
  }

  static void start(String... more) {
    String[] base = {"--content", content, "--data-dir", dataDir, "--device-language", "en", "--seed", "7"};
    String[] all = new String[base.length + more.length];
    System.arraycopy(base, 0, all, 0, base.length);
    System.arraycopy(more, 0, all, base.length, more.length);
    Headless.start(all);
  }

  static void tap(float[] at) {
    Headless.tap(at[0], at[1]);
  }

  @SuppressWarnings("unchecked")
  static Map<String, Object> dump() {
    return (Map<String, Object>) Json.parse(Headless.dump());
  }

  @SuppressWarnings("unchecked")
  static Map<String, Object> settings(Map<String, Object> d) {
    return (Map<String, Object>) d.get("settings");
  }

  static List<?> alerts(Map<String, Object> d) {
    return (List<?>) d.get("alerts");
  }

  static Map<String, Object> alert(String message, String title) {
    return Map.of("message", message, "title", title);
  }

  // The first shown node named or typed `what`, depth first.
  @SuppressWarnings("unchecked")
  static Map<String, Object> findShown(Object node, String what) {
    Map<String, Object> n = (Map<String, Object>) node;
    if (n == null || !Boolean.TRUE.equals(n.get("shown"))) return null;
    if (what.equals(n.get("name")) || what.equals(n.get("type"))) return n;
    for (Object c : (List<?>) n.get("children")) {
      Map<String, Object> f = findShown(c, what);
      if (f != null) return f;
    }
    return null;
  }

  static Object shownText(Map<String, Object> d, String name) {
    Map<String, Object> n = findShown(d.get("nodes"), name);
    return n == null ? null : n.get("text");
  }

  static int count(List<?> lines, String line) {
    int n = 0;
    for (Object l : lines) if (line.equals(l)) n++;
    return n;
  }

  static void check(boolean ok, String what) {
    if (!ok) throw new AssertionError(what);
  }

  static void equal(Object actual, Object expected, String what) {
    if (expected == null ? actual != null : !expected.equals(actual)) {
      throw new AssertionError(what + ": expected " + expected + ", got " + actual);
    }
  }

  static void clean(Path dir) throws IOException {
    if (!Files.exists(dir)) return;
    try (Stream<Path> all = Files.walk(dir)) {
      for (Path p : (Iterable<Path>) all.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
    }
  }
}
