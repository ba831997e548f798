// An older host activity for the Java tests: no sibling-game methods, no
// interstitials and no paymentsStored, so the game meets methods that are not
// there.
package com.silkhand.game;

import com.silkhand.game.host.Purchases;
import com.silkhand.test.HostRecorder;

public final class AppActivity {
  private AppActivity() {}

  public static native void nativePaySuccess(int coins);
  public static native void MessageBox(String message, String title);

  public static final Purchases purchases = new Purchases(AppActivity::nativePaySuccess);

  public static void buy300Coins() { HostRecorder.purchase("buy300Coins"); }
  public static void buy945Coins() { HostRecorder.purchase("buy945Coins"); }
  public static void buy1725Coins() { HostRecorder.purchase("buy1725Coins"); }
  public static void buy3750Coins() { HostRecorder.purchase("buy3750Coins"); }
  public static void buy12150Coins() { HostRecorder.purchase("buy12150Coins"); }
  public static void buy40500Coins() { HostRecorder.purchase("buy40500Coins"); }

  public static void showUnityAds() { HostRecorder.call("showUnityAds"); }
  public static void showAd() { HostRecorder.call("showAd"); }
  public static void hideAd() { HostRecorder.call("hideAd"); }
  public static void OpenMoreGame() { HostRecorder.call("OpenMoreGame"); }
  public static void OpenBaha() { HostRecorder.call("OpenBaha"); }
  public static void LikeOnFB() { HostRecorder.call("LikeOnFB"); }
  public static void ShareOnAndroid() { HostRecorder.call("ShareOnAndroid"); }

  public static int IsNewVersionAvailable() { return HostRecorder.query("IsNewVersionAvailable"); }
}
