// The headless runner of libsilkhand.so, driven from Java: the game on virtual
// time (1/60 s a frame), tapped in design coordinates (720 x 1136, origin bottom
// left, y up), its state read as the runner's dump JSON. One run per process,
// driven from the thread that started it. The host of the run is the JNI host
// over com.silkhand.game.AppActivity.
package com.silkhand.game;

public final class Headless {
  private Headless() {}

  static {
    System.loadLibrary("silkhand");
  }

  /** Starts the run: --content, --data-dir, --seed, --device-language, --start, --sandbox-store. */
  public static native void start(String[] args);

  /** Runs n frames of exactly 1/60 s. */
  public static native void frames(int n);

  /** Presses and lifts one finger at (x, y) in design coordinates. */
  public static native void tap(float x, float y);

  /** The runner's dump: the same JSON as silkhand --headless --dump. */
  public static native String dump();

  /** Ends the run; the process cannot start another. */
  public static native void stop();
}
