// The host activity of the JNI benchmark: one "()I" method that does nothing,
// so that the benchmark measures the call, not the host.
package com.silkhand.game;

public final class AppActivity {
  private AppActivity() {}

  public static int IsNewVersionAvailable() {
    return 0;
  }
}
