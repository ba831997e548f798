#!/usr/bin/env python3
"""The installed game under a real X server (Xvfb), played with xdotool.

Installs the build into a fresh prefix, starts the program from another folder
with the desktop's default data folder, and plays as a player would: through
the title to stage 1, Esc to pause and Esc to go on, a minute of taps on the
targets, F11, then the window is closed and the game started again (in
fullscreen, as it was left; F11 brings it back where it was), and once more
after it was left maximised. The recorded session is replayed headless and
must end in the same state. The game's state is read from its dump, written on
SIGUSR1, so every step waits for what it needs (with a time limit) instead of
sleeping for a guessed time.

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
import zlib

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


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit PNG, as the game writes them."""
    data = open(path, "rb").read()
    pos, chunks = 8, {}
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        chunks.setdefault(kind, b"")
        chunks[kind] += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    ihdr = chunks[b"IHDR"]
    w, h, colour = int.from_bytes(ihdr[0:4], "big"), int.from_bytes(ihdr[4:8], "big"), ihdr[9]
    bpp = 4 if colour == 6 else 3
    raw, rows, prev = zlib.decompress(chunks[b"IDAT"]), [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (w * bpp + 1)], bytearray(raw[y * (w * bpp + 1) + 1:(y + 1) * (w * bpp + 1)])
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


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
        # The first one comes once the game has started, which on a machine
        # busy with other tests may take a while.
        return poll("a dump", read, 30)

    def wait_for(self, what, test, timeout=30.0):
        return poll(what, lambda: (lambda s: s if test(s) else None)(self.state()), timeout)

    def position(self):
        r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.wid], env=ENV,
                           capture_output=True, text=True, check=True)
        g = dict(line.split("=", 1) for line in r.stdout.split())
        return int(g["X"]), int(g["Y"])

    def tap(self, x, y):
        """A tap at a design point (origin bottom left, y up), through the letterbox."""
        w, h = self.geometry()
        scale = min(w / DESIGN_W, h / DESIGN_H)
        aw, ah = round(DESIGN_W * scale), round(DESIGN_H * scale)
        aw, ah = (w if w - aw <= 1 else aw), (h if h - ah <= 1 else ah)
        ox, oy = (w - aw) // 2, (h - ah) // 2
        wx, wy = int(ox + x * aw / DESIGN_W), int(oy + (DESIGN_H - y) * ah / DESIGN_H)
        subprocess.run(["xdotool", "mousemove", "--window", self.wid, str(wx), str(wy), "click", "1"],
                       env=ENV, check=True)

    def tap_node(self, node):
        self.tap(node["x"] + node["w"] / 2, node["y"] + node["h"] / 2)

    def key(self, name):
        # Typed, as on a keyboard, into the window with the focus (no window
        # manager gives it, so it is given here).
        subprocess.run(["xdotool", "windowfocus", "--sync", self.wid], env=ENV, check=True)
        subprocess.run(["xdotool", "key", name], env=ENV, check=True)

    def maximized(self):
        state = subprocess.run(["xprop", "-id", self.wid, "_NET_WM_STATE"], env=ENV, capture_output=True,
                               text=True).stdout
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def double_click_title_bar(self):
        # Openbox maximises a window on a double click on its title bar, and restores it on the next.
        extents = subprocess.run(["xprop", "-id", self.wid, "_NET_FRAME_EXTENTS"], env=ENV, capture_output=True,
                                 text=True).stdout
        top = int(extents.split("=")[1].split(",")[2]) if "=" in extents else 0
        if top < 4:
            fail("the window has no title bar: " + extents)
        # Where the inside is on the screen (xdotool's place of a framed window is off by the frame).
        info = subprocess.run(["xwininfo", "-id", self.wid], env=ENV, capture_output=True, text=True).stdout
        x, y = (int(info.split("Absolute upper-left %s:" % a)[1].split()[0]) for a in "XY")
        subprocess.run(["xdotool", "mousemove", str(x + 60), str(y - top // 2), "click", "--repeat", "2",
                        "--delay", "80", "1"], env=ENV, check=True)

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
    # The smallest size is in the window manager's hints, and holds against a client's resize too.
    hints = subprocess.run(["xprop", "-id", game.wid, "WM_NORMAL_HINTS"], env=ENV, capture_output=True,
                           text=True).stdout
    if "minimum size: 360 by 568" not in hints:
        fail("the window manager's hints lack the smallest size: " + hints)
    subprocess.run(["xdotool", "windowsize", game.wid, "200", "300"], env=ENV, check=True)
    poll("the smallest size to hold", lambda: game.geometry() == (360, 568), 10)
    subprocess.run(["xdotool", "windowsize", game.wid, str(WINDOW_W), str(WINDOW_H)], env=ENV, check=True)
    poll("the new window size", lambda: game.geometry() == (WINDOW_W, WINDOW_H))
    s = game.wait_for("the title without its logo", lambda s: s["scene"] == "StartScene" and not shown(s, "logo"))
    # Tab shows the focus on the first button (start), the arrows move it, Enter presses it.
    game.key("Tab")
    s = game.wait_for("the focus on the start button", lambda s: (s.get("focus") or {}).get("name") == "startButton")
    game.key("Down")
    game.wait_for("the focus to move down", lambda s: (s.get("focus") or {}).get("name") not in (None, "startButton"))
    game.key("Up")
    game.wait_for("the focus back up", lambda s: (s.get("focus") or {}).get("name") == "startButton")
    game.key("Return")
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

    # Another window takes the focus: the game waits, silent, and goes on when it is back.
    root = subprocess.run(["xdotool", "search", "--maxdepth", "0", "--name", ""], env=ENV, capture_output=True,
                          text=True).stdout.split()
    other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another window"], env=ENV,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) if shutil.which("xmessage") else None
    if other:
        other_wid = poll("the other window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--class", "xmessage"], env=ENV, capture_output=True,
            text=True).stdout.split())
        subprocess.run(["xdotool", "windowfocus", other_wid[-1]], env=ENV)
    elif root:
        subprocess.run(["xdotool", "windowfocus", root[0]], env=ENV)
    s = game.wait_for("the game to wait without the focus", lambda s: s["music"]["suspended"], 10)
    waiting = (s["frame"], play_state(s)["timeLeft"])
    time.sleep(1.2)  # a second and more of the world's time, in which nothing may move
    s = game.state()
    if (s["frame"], play_state(s)["timeLeft"]) != waiting:
        fail("the game ran on without the focus: %s then %s" % (waiting, (s["frame"], play_state(s)["timeLeft"])))
    subprocess.run(["xdotool", "windowfocus", "--sync", game.wid], env=ENV, check=True)
    game.wait_for("the game back with the focus", lambda s: not s["music"]["suspended"] and s["frame"] > waiting[0], 10)
    if other:
        other.kill()
        other.wait()
    # Minimised, the same; brought back from the task bar, it goes on.
    subprocess.run(["xdotool", "windowminimize", "--sync", game.wid], env=ENV, check=True)
    s = game.wait_for("the game to wait minimised", lambda s: s["music"]["suspended"], 10)
    if game.state()["frame"] != s["frame"]:
        fail("frames ran on in the minimised window")
    subprocess.run(["xdotool", "windowactivate", "--sync", game.wid], env=ENV, check=True)
    game.wait_for("the game back from its minimised window",
                  lambda t: not t["music"]["suspended"] and t["frame"] > s["frame"], 10)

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

    left_at = game.position()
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

    # --- Second run: the coins, fullscreen and the window's size and place are kept, the seed is new.
    session2, shot = os.path.join(tmp, "session2.txt"), os.path.join(tmp, "window.png")
    game = Game(ENV, elsewhere, ["--record", session2, "--screenshot", shot], os.path.join(tmp, "run2.log"))
    poll("fullscreen, as it was left", lambda: game.geometry() == (SCREEN_W, SCREEN_H), 10,
         lambda: "it is %s x %s" % game.geometry())
    game.key("F11")
    poll("the remembered window size", lambda: game.geometry() == (WINDOW_W, WINDOW_H), 10,
         lambda: "it is %s x %s" % game.geometry())
    poll("the window where it was left", lambda: game.position() == left_at, 10,
         lambda: "at %s, left at %s" % (game.position(), left_at))
    s = game.wait_for("the title", lambda s: s["scene"] == "StartScene")
    if s["settings"].get("iUserCoin") != coins:
        fail("coins not kept: %s then %s" % (coins, s["settings"].get("iUserCoin")))
    seeds = [next(l.split()[1] for l in open(f) if l.startswith("seed ")) for f in (session, session2)]
    if seeds[0] == seeds[1]:
        fail("two launches ran with the same seed %s" % seeds[0])

    # A wide window and fullscreen: the game in its own shape, its backdrop beside it, never black.
    def looks(what, size):
        if os.path.exists(shot):
            os.remove(shot)
        game.proc.send_signal(signal.SIGUSR1)
        poll("a screenshot " + what, lambda: os.path.exists(shot) and os.path.getsize(shot) > 0 and
             read_png(shot)[:2] == size, 10)
        w, h, px = read_png(shot)
        side = px(w // 12, h // 2)
        if sum(side) < 40:
            fail("the band beside the game is black %s: %s" % (what, side))
        if px(w // 2, h // 2) == side:
            fail("no game in the middle %s" % what)
    subprocess.run(["xdotool", "windowsize", game.wid, "700", "400"], env=ENV, check=True)
    poll("the window at 700 x 400", lambda: game.geometry() == (700, 568), 10,
         lambda: "it is %s x %s" % game.geometry())
    looks("in a wide window", (700, 568))
    game.key("F11")
    poll("fullscreen", lambda: game.geometry() == (SCREEN_W, SCREEN_H))
    looks("in fullscreen", (SCREEN_W, SCREEN_H))
    game.key("F11")
    poll("the window again", lambda: game.geometry() != (SCREEN_W, SCREEN_H))
    plain = game.geometry()
    game.double_click_title_bar()
    poll("the window maximised", game.maximized, 10)
    game.close()

    # --- Third run: left maximised, it opens maximised, and the restore gives the plain window back.
    game = Game(ENV, elsewhere, [], os.path.join(tmp, "run3.log"))
    poll("the window maximised, as it was left", game.maximized, 10)
    game.double_click_title_bar()
    poll("the plain window again", lambda: not game.maximized() and game.geometry() == plain, 10,
         lambda: "it is %s x %s, was %s x %s" % (game.geometry() + plain))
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
