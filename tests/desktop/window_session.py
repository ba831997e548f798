#!/usr/bin/env python3
"""The installed game under a real X server (Xvfb), played with xdotool.

Installs the build into a fresh prefix, starts the program from another folder
with the desktop's default data folder, and plays as a player would: through
the title to stage 1, Esc to pause and Esc to go on, a minute of taps on the
targets, F11, then the window is closed and the game started again. The
recorded session is replayed headless and must end in the same state. The
game's state is read from its dump, written on SIGUSR1, so every step waits
for what it needs (with a time limit) instead of sleeping for a guessed time.

usage: window_session.py BUILD_DIR
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])
SCREEN_W, SCREEN_H = 1280, 1024
WINDOW_W, WINDOW_H = 500, 790
DESIGN_W, DESIGN_H = 720.0, 1136.0


def fail(msg):
    print("FAIL: " + msg, file=sys.stderr)
    sys.exit(1)


def poll(what, fn, timeout=30.0, why=None):
    """Calls fn until it gives something true; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        got = fn()
        if got:
            return got
        if time.monotonic() > end:
            fail("timed out waiting for " + what + (": " + why() if why else ""))
        time.sleep(0.05)


def find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def find_type(node, type_name):
    if node.get("type") == type_name:
        return node
    for c in node.get("children", []):
        r = find_type(c, type_name)
        if r:
            return r
    return None


class Game:
    def __init__(self, env, cwd, args, log):
        self.dump_file = os.path.join(cwd, "state.json")
        self.err = open(log, "w")
        self.proc = subprocess.Popen([PREFIX + "/bin/silkhand", "--dump", self.dump_file] + args,
                                     cwd=cwd, env=env, stdout=self.err, stderr=self.err)
        self.wid = poll("the window", self.window)
        # SDL may make its window again when the renderer starts (a window of
        # the visual the renderer needs): look again once frames are running.
        self.state()
        self.wid = poll("the window", self.window)

    def window(self):
        if self.proc.poll() is not None:
            self.err.flush()
            fail("the game ended early, saying: " + open(self.err.name).read())
        r = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid), "--name", "^Silkhand$"],
                           env=ENV, capture_output=True, text=True)
        ids = r.stdout.split()
        return ids[0] if ids else None

    def geometry(self):
        r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.wid], env=ENV,
                           capture_output=True, text=True, check=True)
        g = dict(line.split("=", 1) for line in r.stdout.split())
        return int(g["WIDTH"]), int(g["HEIGHT"])

    def state(self):
        """The game's dump, written between two frames on SIGUSR1."""
        if os.path.exists(self.dump_file):
            os.remove(self.dump_file)
        self.proc.send_signal(signal.SIGUSR1)

        def read():
            try:
                with open(self.dump_file) as f:
                    return json.load(f)
            except (OSError, ValueError):
                return None
        return poll("a dump", read, 10)

    def wait_for(self, what, test, timeout=30.0):
        return poll(what, lambda: (lambda s: s if test(s) else None)(self.state()), timeout)

    def tap(self, x, y):
        """A tap at a design point (origin bottom left, y up)."""
        w, h = self.geometry()
        wx, wy = int(x * w / DESIGN_W), int((DESIGN_H - y) * h / DESIGN_H)
        subprocess.run(["xdotool", "mousemove", "--window", self.wid, str(wx), str(wy), "click", "1"],
                       env=ENV, check=True)

    def tap_node(self, node):
        self.tap(node["x"] + node["w"] / 2, node["y"] + node["h"] / 2)

    def key(self, name):
        # Typed, as on a keyboard, into the window with the focus (no window
        # manager gives it, so it is given here).
        subprocess.run(["xdotool", "windowfocus", "--sync", self.wid], env=ENV, check=True)
        subprocess.run(["xdotool", "key", name], env=ENV, check=True)

    def close(self):
        # The window manager's close (Alt+F4 in openbox), as the title bar's button does.
        self.key("alt+F4")
        try:
            rc = self.proc.wait(30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("the game did not end when closed")
        self.err.close()
        if rc != 0:
            fail("the game ended with status %d, saying: %s" % (rc, open(self.err.name).read()))
        with open(self.dump_file) as f:
            return json.load(f)


def play_state(s):
    return s["game"].get("play") if s["scene"] == "GameScene" else None


def shown(s, name):
    n = find(s["nodes"], name)
    return bool(n and n["shown"])


def quest_board_up(s):
    """The quest board covers the field (its screen-wide item takes the taps)."""
    q = find_type(s["nodes"], "QuestLayer")
    return bool(q and q["shown"] and any(i["shown"] for m in q["children"] if m["type"] == "Menu"
                                         for i in m["children"]))


def open_targets(p, rnd):
    row = p["stageRow"]
    kinds = set()
    for t in range(3):
        kind, count = row[6 * (rnd - 1) + 2 * t + 1], row[6 * (rnd - 1) + 2 * t + 2]
        if kind > 0 and count > 0:
            kinds.add(kind)
    return kinds | {174, 175}


tmp = tempfile.mkdtemp(prefix="silkhand-xvfb-")
PREFIX = os.path.join(tmp, "prefix")
subprocess.run(["cmake", "--install", BUILD, "--prefix", PREFIX], check=True, stdout=subprocess.DEVNULL)
elsewhere = os.path.join(tmp, "elsewhere")
os.makedirs(elsewhere)



def start_xvfb():
    """An X server on a display of its own. Displays from a number of this
    process's own up are tried, so runs at the same time on one machine (and
    scripts that expect :0 or :99 for themselves) do not meet."""
    first = 200 + os.getpid() % 500
    for n in range(first, first + 40):
        log = open(os.path.join(tmp, "xvfb.log"), "w")
        server = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
                                   "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=log)
        end = time.monotonic() + 10
        while server.poll() is None and time.monotonic() < end:
            if subprocess.run(["xdpyinfo", "-display", ":%d" % n], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0 and server.poll() is None:
                return server, str(n)  # ours, not a server that held the display already
            time.sleep(0.05)
        if server.poll() is None:
            server.kill()
        server.wait()
    fail("no display for Xvfb")


def start_window_manager():
    """Openbox, for fullscreen and the close button, as on a desktop. On a
    loaded machine it has now and then ended at once with status 1: it is
    started again, and what it said is in the failure."""
    said = ""
    for attempt in range(3):
        log_name = os.path.join(tmp, "openbox-%d.log" % attempt)
        with open(log_name, "w") as log:
            wm = subprocess.Popen(["openbox"], env=ENV, stdout=log, stderr=subprocess.STDOUT)
        end = time.monotonic() + 20
        while wm.poll() is None and time.monotonic() < end:
            if "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=ENV,
                                             capture_output=True, text=True).stdout:
                return wm
            time.sleep(0.05)
        if wm.poll() is None:
            wm.kill()
        wm.wait()
        said += "openbox %d: %s; " % (wm.returncode, open(log_name).read().strip())
    fail("timed out waiting for the window manager: display :%s, Xvfb %s, %s" % (display, xvfb.poll(), said))


xvfb, display = start_xvfb()
try:
    ENV = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "SILKHAND_CONTENT")}
    ENV.update(DISPLAY=":" + display, HOME=os.path.join(tmp, "home"), XDG_DATA_HOME=os.path.join(tmp, "data"),
               XDG_CONFIG_HOME=os.path.join(tmp, "config"), SDL_AUDIODRIVER="dummy")
    wm = start_window_manager()
    session = os.path.join(tmp, "session.txt")

    # --- First run: title, stage 1, Esc twice, a minute of play, F11, close.
    game = Game(ENV, elsewhere, ["--record", session], os.path.join(tmp, "run1.log"))
    subprocess.run(["xdotool", "windowsize", game.wid, str(WINDOW_W), str(WINDOW_H)], env=ENV, check=True)
    poll("the new window size", lambda: game.geometry() == (WINDOW_W, WINDOW_H))
    s = game.wait_for("the title without its logo", lambda s: s["scene"] == "StartScene" and not shown(s, "logo"))
    game.tap_node(find(s["nodes"], "startButton"))
    s = game.wait_for("the zone map", lambda s: s["scene"] == "ZoneScene")
    game.tap_node(find(s["nodes"], "zoneButton1"))
    s = game.wait_for("the stage map", lambda s: s["scene"] == "StageScene")
    game.tap_node(find(s["nodes"], "stageButton1"))
    s = game.wait_for("stage 1", lambda s: play_state(s) is not None)
    # The tutorial before stage 1: a tap anywhere moves it on.
    for _ in range(40):
        s = game.state()
        if not find_type(s["nodes"], "TrainingLayer") and play_state(s)["gameState"] == 7:
            break
        game.tap(360, 568)
    else:
        fail("the tutorial did not end")
    s = game.wait_for("play with the quest board gone",
                      lambda s: play_state(s)["gameState"] == 7 and not quest_board_up(s) and
                      not find_type(s["nodes"], "EnemyDesLayer"), 20)

    game.key("Escape")
    s = game.wait_for("the pause dialog", lambda s: shown(s, "pauseLayer"))
    if not play_state(s)["clockStopped"]:
        fail("the clock runs under the pause dialog")
    paused_at = play_state(s)["timeLeft"]
    game.key("Escape")
    s = game.wait_for("the pause dialog to close", lambda s: not shown(s, "pauseLayer"))
    game.wait_for("the clock to run on", lambda s: play_state(s)["timeLeft"] < paused_at, 10)

    # A minute of play: taps on what the round asks for, coin stacks and hourglasses.
    start_frame = s["frame"]
    while True:
        s = game.state()
        p = play_state(s)
        if s["frame"] - start_frame >= 3700 or not p:
            break
        wanted = open_targets(p, p["curRound"])
        slots = [k for k in p["slots"] if k["shown"] and k["kind"] in wanted and 40 < k["x"] < 680]
        if slots and p["gameState"] == 7:
            k = slots[(s["frame"] // 7) % len(slots)]
            game.tap(k["x"], k["y"])
        else:
            game.tap(360, 120)  # a dialog's way on, or nothing
    if s["frame"] - start_frame < 3600:
        fail("less than a minute of play")

    game.key("F11")
    poll("fullscreen", lambda: game.geometry() == (SCREEN_W, SCREEN_H))
    first = game.close()
    coins = first["settings"].get("iUserCoin")

    # --- The recorded session replays headless to the same state.
    replay_dir = os.path.join(tmp, "replay-data")
    replay = os.path.join(tmp, "replay.json")
    r = subprocess.run([PREFIX + "/bin/silkhand", "--headless", "--data-dir", replay_dir, "--script", session,
                        "--dump", replay], cwd=elsewhere, env=ENV, capture_output=True, text=True)
    if r.returncode != 0:
        fail("the replay failed: " + r.stderr)
    with open(replay) as f:
        again = json.load(f)
    for key in ("frame", "scene", "settings", "game", "nodes"):
        if first[key] != again[key]:
            fail("the replay differs from the window session in '%s'" % key)

    # --- Second run: the coins and the window size are kept.
    game = Game(ENV, elsewhere, [], os.path.join(tmp, "run2.log"))
    poll("the remembered window size", lambda: game.geometry() == (WINDOW_W, WINDOW_H), 10)
    s = game.wait_for("the title", lambda s: s["scene"] == "StartScene")
    if s["settings"].get("iUserCoin") != coins:
        fail("coins not kept: %s then %s" % (coins, s["settings"].get("iUserCoin")))
    game.close()

    # --- No pack: a message box in the window run, status 1, the places tried on standard error.
    env = dict(ENV, SILKHAND_CONTENT=os.path.join(tmp, "no-such-pack"))
    err = open(os.path.join(tmp, "nopack.log"), "w")
    proc = subprocess.Popen([PREFIX + "/bin/silkhand"], cwd=elsewhere, env=env, stdout=err, stderr=err)

    def box():
        if proc.poll() is not None:
            fail("the game ended before its message box was closed")
        # SDL's message box names itself in UTF-8 only, which xdotool cannot
        # search: found by its title in the window tree.
        r = subprocess.run(["xwininfo", "-root", "-tree"], env=ENV, capture_output=True, text=True)
        for line in r.stdout.splitlines():
            if '"Silkhand cannot start"' in line:
                return line.split()[0]
        return None
    wid = poll("the message box", box, 20)
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=ENV, check=True)
    subprocess.run(["xdotool", "key", "Return"], env=ENV, check=True)
    try:
        rc = proc.wait(20)
    except subprocess.TimeoutExpired:
        proc.kill()
        fail("the message box did not close with Return")
    err.close()
    text = open(err.name).read()
    if rc != 1 or "no content pack found" not in text or "no-such-pack" not in text:
        fail("missing pack in a window: status %d, said %r" % (rc, text))
    print("window session: %d frames, %s coins, replayed the same" % (first["frame"], coins))
finally:
    if "wm" in globals():
        wm.terminate()
        wm.wait()
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(tmp, ignore_errors=True)
