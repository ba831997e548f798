// Loads the library beside a host activity whose natives do not match, and
// nothing more: the native entry's line says what could not be registered.
package com.silkhand.test;

public final class LoadOnly {
  private LoadOnly() {}

  public static void main(String[] args) {
    System.loadLibrary("silkhand");
    System.out.println("loaded");
  }
}
