// A host activity whose natives are not the game's: nativePaySuccess takes a
// long. The library must say that registering them failed, and on what.
package com.silkhand.game;

public final class AppActivity {
  private AppActivity() {}

  public static native void nativePaySuccess(long coins);
  public static native void MessageBox(String message, String title);
}
