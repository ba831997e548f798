// The host activity of the Android game: SDL's activity runs the game's native
// library (libsilkhand.so, whose SDL_main steps the game once per frame), and
// the static methods below are the host methods the game calls through JNI on
// its main thread (SDL's thread). Work for the UI thread is posted there; what
// comes back (a purchase, an alert) goes through the two natives, which queue
// it for the game's next frame.
package com.silkhand.game;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.os.SystemClock;
import android.util.Log;
import android.view.View;
import android.view.WindowManager;
import com.silkhand.game.host.Ads;
import com.silkhand.game.host.Billing;
import com.silkhand.game.host.CoinPack;
import com.silkhand.game.host.Purchases;
import com.silkhand.game.host.StoreLinks;
import com.silkhand.game.host.VersionCheck;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.Locale;
import org.libsdl.app.SDLActivity;

public class AppActivity extends SDLActivity {
  private static final String TAG = "silkhand";

  // Set these before the activity starts to plug in an ad network, a store and
  // a source of the newest version code; the defaults do nothing.
  public static volatile Ads ads = Ads.NONE;
  public static volatile Billing billing = Billing.NONE;
  public static volatile VersionCheck.Source latestVersion = VersionCheck.NONE;

  private static volatile AppActivity current;

  public static native void nativePaySuccess(int coins);

  // Purchases handed to the game, each consumed at its store once stored.
  private static final Purchases purchases = new Purchases(AppActivity::nativePaySuccess);

  /** Called by the game on its thread: the first `stored` purchases handed over are on disk. */
  public static void paymentsStored(long stored) {
    purchases.stored(stored);
  }

  public static native void MessageBox(String message, String title);

  // --- lifecycle

  @Override
  protected void onCreate(Bundle state) {
    current = this;
    unpackContent();
    super.onCreate(state);  // loads the libraries: JNI_OnLoad registers the natives
    getWindow().addFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN | WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
    getWindow().getDecorView().setSystemUiVisibility(
        View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY);
  }

  @Override
  protected void onDestroy() {
    if (current == this) current = null;
    super.onDestroy();
  }

  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "silkhand"};
  }

  // The command line of the game's SDL_main: the same options as the desktop.
  @Override
  protected String[] getArguments() {
    return new String[] {
      "--content", contentDir().getAbsolutePath(),
      "--data-dir", new File(getFilesDir(), "data").getAbsolutePath(),
      "--device-language", Locale.getDefault().getLanguage(),
      // The desktop's runs repeat with one seed; each launch on a phone differs.
      "--seed", Long.toString(SystemClock.elapsedRealtimeNanos() & Long.MAX_VALUE),
    };
  }

  // --- the content pack: assets/content, unpacked once per install: a
  // reinstall or an update of the same version changes the APK's update time,
  // so the pack it carries replaces the one unpacked before

  private File contentDir() {
    return new File(getFilesDir(), "content");
  }

  private void unpackContent() {
    File dir = contentDir();
    File stamp = new File(dir, ".unpacked-" + installStamp());
    if (stamp.exists()) return;
    deleteTree(dir);
    try {
      copyAssets(getAssets(), "content", dir);
      if (!stamp.createNewFile()) Log.w(TAG, "cannot mark the content as unpacked");
    } catch (IOException e) {
      Log.e(TAG, "cannot unpack the content pack", e);
    }
  }

  private static void copyAssets(AssetManager assets, String path, File to) throws IOException {
    String[] names = assets.list(path);
    if (names == null || names.length == 0) {
      File parent = to.getParentFile();
      if (parent != null && !parent.isDirectory() && !parent.mkdirs()) throw new IOException("mkdir " + parent);
      try (InputStream in = assets.open(path);
          OutputStream out = new FileOutputStream(to)) {
        byte[] buf = new byte[1 << 16];
        for (int n; (n = in.read(buf)) > 0; ) out.write(buf, 0, n);
      }
      return;
    }
    if (!to.isDirectory() && !to.mkdirs()) throw new IOException("mkdir " + to);
    for (String name : names) copyAssets(assets, path + "/" + name, new File(to, name));
  }

  private static void deleteTree(File f) {
    File[] kids = f.listFiles();
    if (kids != null) for (File k : kids) deleteTree(k);
    if (f.exists() && !f.delete()) Log.w(TAG, "cannot delete " + f);
  }

  private long installedVersionCode() {
    try {
      PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
      return Build.VERSION.SDK_INT >= 28 ? info.getLongVersionCode() : info.versionCode;
    } catch (PackageManager.NameNotFoundException e) {
      return 0;
    }
  }

  // The installed version and the time its APK was last installed or updated:
  // "10203-1767225600000".
  private String installStamp() {
    try {
      PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
      return installedVersionCode() + "-" + info.lastUpdateTime;
    } catch (PackageManager.NameNotFoundException e) {
      // Unknown: unpack again rather than keep a pack of another install.
      return "unknown-" + System.currentTimeMillis();
    }
  }

  // --- helpers for the host methods

  private static void onUi(java.util.function.Consumer<AppActivity> work) {
    AppActivity a = current;
    if (a != null) a.runOnUiThread(() -> work.accept(a));
  }

  private static void open(AppActivity a, Uri uri) {
    try {
      a.startActivity(new Intent(Intent.ACTION_VIEW, uri).addFlags(Intent.FLAG_ACTIVITY_NEW_TASK));
    } catch (ActivityNotFoundException e) {
      Log.w(TAG, "nothing opens " + uri);
    }
  }

  private static void storePage(String game) {
    String pkg = StoreLinks.PACKAGES.get(game);
    onUi(a -> {
      try {
        a.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(StoreLinks.marketUri(pkg)))
            .addFlags(Intent.FLAG_ACTIVITY_NEW_TASK));
      } catch (ActivityNotFoundException e) {
        open(a, Uri.parse(StoreLinks.webUri(pkg)));
      }
    });
  }

  private static int installed(String game) {
    AppActivity a = current;
    if (a == null) return 0;
    try {
      a.getPackageManager().getPackageInfo(StoreLinks.PACKAGES.get(game), 0);
      return 1;
    } catch (PackageManager.NameNotFoundException e) {
      return 0;
    }
  }

  private static void buy(CoinPack pack) {
    onUi(a -> billing.buy(pack, purchases::paid));
  }

  // --- the host methods (static, no arguments, called on the game's thread)

  public static void buy300Coins() { buy(CoinPack.PACK_3000); }
  public static void buy945Coins() { buy(CoinPack.PACK_9450); }
  public static void buy1725Coins() { buy(CoinPack.PACK_17250); }
  public static void buy3750Coins() { buy(CoinPack.PACK_37500); }
  public static void buy12150Coins() { buy(CoinPack.PACK_121500); }
  public static void buy40500Coins() { buy(CoinPack.PACK_405000); }

  public static void showUnityAds() { onUi(a -> ads.showVideo()); }
  public static void displayInterstitial() { onUi(a -> ads.showInterstitial()); }
  public static void showAd() { onUi(a -> ads.showBanner()); }
  public static void hideAd() { onUi(a -> ads.hideBanner()); }

  public static int IsNewVersionAvailable() {
    AppActivity a = current;
    return a == null ? 0 : VersionCheck.newerVersion(a.installedVersionCode(), latestVersion.latestVersionCode());
  }

  public static void DownloadProjectRowan() { storePage("Rowan"); }
  public static void DownloadProjectAlder() { storePage("Alder"); }
  public static void DownloadProjectBirch() { storePage("Birch"); }
  public static void DownloadProjectCedar() { storePage("Cedar"); }
  public static void DownloadProjectHazel() { storePage("Hazel"); }
  public static void DownloadProjectLarch() { storePage("Larch"); }

  public static void OpenMoreGame() { onUi(a -> open(a, Uri.parse(StoreLinks.MORE_GAMES_PAGE))); }
  public static void OpenBaha() { onUi(a -> open(a, Uri.parse(StoreLinks.COMMUNITY_PAGE))); }
  public static void LikeOnFB() { onUi(a -> open(a, Uri.parse(StoreLinks.LIKE_PAGE))); }

  public static void ShareOnAndroid() {
    onUi(a -> {
      Intent send = new Intent(Intent.ACTION_SEND)
          .setType("text/plain")
          .putExtra(Intent.EXTRA_TEXT, StoreLinks.SHARE_TEXT + StoreLinks.webUri(a.getPackageName()));
      a.startActivity(Intent.createChooser(send, null));
    });
  }

  public static int IsDownloadProjectMaple() { return installed("Maple"); }
  public static int IsDownloadProjectHazel() { return installed("Hazel"); }
  public static int IsDownloadProjectAlder() { return installed("Alder"); }
  public static int IsDownloadProjectBirch() { return installed("Birch"); }
  public static int IsDownloadProjectLarch() { return installed("Larch"); }
  public static int IsDownloadProjectCedar() { return installed("Cedar"); }
}
