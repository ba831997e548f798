// Where the store, community, like and more-games methods lead: the package
// names of this game and its siblings and the pages opened in the browser.
// One table to edit before a release; the names here are placeholders.
package com.silkhand.game.host;

import java.util.Collections;
import java.util.HashMap;
import java.util.Map;

public final class StoreLinks {
  private StoreLinks() {}

  /** The package of each game a DownloadProject / IsDownloadProject method names. */
  public static final Map<String, String> PACKAGES;

  static {
    // Not Map.of: that needs Android 11; the game runs from Android 7.
    Map<String, String> m = new HashMap<>();
    m.put("Rowan", "com.silkhand.game");
    m.put("Alder", "com.silkhand.alder");
    m.put("Birch", "com.silkhand.birch");
    m.put("Cedar", "com.silkhand.cedar");
    m.put("Hazel", "com.silkhand.hazel");
    m.put("Larch", "com.silkhand.larch");
    m.put("Maple", "com.silkhand.maple");
    PACKAGES = Collections.unmodifiableMap(m);
  }

  public static final String COMMUNITY_PAGE = "https://silkhand.example/community";
  public static final String LIKE_PAGE = "https://silkhand.example/like";
  public static final String MORE_GAMES_PAGE = "https://play.google.com/store/apps/developer?id=Silkhand";
  public static final String SHARE_TEXT = "Silkhand, a phantom thief's hidden-object game: ";

  /** The store app's page of the package. */
  public static String marketUri(String pkg) {
    return "market://details?id=" + pkg;
  }

  /** The same page in a browser, for a phone without the store app. */
  public static String webUri(String pkg) {
    return "https://play.google.com/store/apps/details?id=" + pkg;
  }
}
