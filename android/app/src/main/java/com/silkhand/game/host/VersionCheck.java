// The answer of IsNewVersionAvailable: 1 when the newest version code the
// activity has been told of is above the installed one, else 0. Where the
// newest code comes from (a remote config, a file pushed with a release) is a
// Source; the default knows of none, so no prompt is ever shown.
package com.silkhand.game.host;

public final class VersionCheck {
  private VersionCheck() {}

  public interface Source {
    /** The newest published version code, or 0 when unknown. */
    long latestVersionCode();
  }

  public static final Source NONE = () -> 0;

  public static int newerVersion(long installedVersionCode, long latestVersionCode) {
    return latestVersionCode > installedVersionCode ? 1 : 0;
  }
}
