// The stand-in host activity of the Java tests: every host method the game
// calls, each recording the call and answering what the test set
// (com.silkhand.test.HostRecorder), and the two natives the game registers.
package com.silkhand.game;

import com.silkhand.game.host.Purchases;
import com.silkhand.test.HostRecorder;

public final class AppActivity {
  private AppActivity() {}

  public static native void nativePaySuccess(int coins);
  public static native void MessageBox(String message, String title);

  /** The Android host's own ledger of purchases waiting to be stored. */
  public static final Purchases purchases = new Purchases(AppActivity::nativePaySuccess);

  public static void paymentsStored(long stored) {
    HostRecorder.stored(stored);
    purchases.stored(stored);
  }

  public static void buy300Coins() { HostRecorder.purchase("buy300Coins"); }
  public static void buy945Coins() { HostRecorder.purchase("buy945Coins"); }
  public static void buy1725Coins() { HostRecorder.purchase("buy1725Coins"); }
  public static void buy3750Coins() { HostRecorder.purchase("buy3750Coins"); }
  public static void buy12150Coins() { HostRecorder.purchase("buy12150Coins"); }
  public static void buy40500Coins() { HostRecorder.purchase("buy40500Coins"); }

  public static void showUnityAds() { HostRecorder.call("showUnityAds"); }
  public static void displayInterstitial() { HostRecorder.call("displayInterstitial"); }
  public static void showAd() { HostRecorder.call("showAd"); }
  public static void hideAd() { HostRecorder.call("hideAd"); }
  public static void DownloadProjectRowan() { HostRecorder.call("DownloadProjectRowan"); }
  public static void DownloadProjectAlder() { HostRecorder.call("DownloadProjectAlder"); }
  public static void DownloadProjectBirch() { HostRecorder.call("DownloadProjectBirch"); }
  public static void DownloadProjectCedar() { HostRecorder.call("DownloadProjectCedar"); }
  public static void DownloadProjectHazel() { HostRecorder.call("DownloadProjectHazel"); }
  public static void DownloadProjectLarch() { HostRecorder.call("DownloadProjectLarch"); }
  public static void OpenMoreGame() { HostRecorder.call("OpenMoreGame"); }
  public static void OpenBaha() { HostRecorder.call("OpenBaha"); }
  public static void LikeOnFB() { HostRecorder.call("LikeOnFB"); }
  public static void ShareOnAndroid() { HostRecorder.call("ShareOnAndroid"); }

  public static int IsNewVersionAvailable() { return HostRecorder.query("IsNewVersionAvailable"); }
  public static int IsDownloadProjectMaple() { return HostRecorder.query("IsDownloadProjectMaple"); }
  public static int IsDownloadProjectHazel() { return HostRecorder.query("IsDownloadProjectHazel"); }
  public static int IsDownloadProjectAlder() { return HostRecorder.query("IsDownloadProjectAlder"); }
  public static int IsDownloadProjectBirch() { return HostRecorder.query("IsDownloadProjectBirch"); }
  public static int IsDownloadProjectLarch() { return HostRecorder.query("IsDownloadProjectLarch"); }
  public static int IsDownloadProjectCedar() { return HostRecorder.query("IsDownloadProjectCedar"); }
}
