#!/usr/bin/env python3
"""The title in a real window under Xvfb and openbox, grabbed from the X server
with xwd (x11-apps): at 1200 x 900, at 700 x 400 and in fullscreen on a
1920 x 1080 screen, as OUT-1200x900.png, OUT-700x400.png, OUT-fullscreen.png.
Any build of the game will do (docs/screenshots/window-*-before.png come from
an older one), so it waits for the window by the clock, not by the game's dump.

usage: scripts/window-screenshots.py PROGRAM OUT
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

PROGRAM, OUT = os.path.abspath(sys.argv[1]), sys.argv[2]
SCREEN_W, SCREEN_H = 1920, 1080
tmp = tempfile.mkdtemp(prefix="window-shots-")
display = ":%d" % (700 + os.getpid() % 200)
ENV = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
ENV.update(DISPLAY=display, HOME=tmp + "/home", XDG_DATA_HOME=tmp + "/data", XDG_CONFIG_HOME=tmp + "/config",
           SDL_AUDIODRIVER="dummy")


def run(*a, **k):
    return subprocess.run(list(a), env=ENV, capture_output=True, text=True, **k)


def xwd_to_png(xwd, png):
    """An X window dump of 32-bit pixels (what Xvfb at depth 24 gives) as an RGB PNG."""
    d = open(xwd, "rb").read()
    f = struct.unpack(">25I", d[:100])
    header_size, fmt, depth, w, h = f[0], f[2], f[3], f[4], f[5]
    byte_order, bpp, bpl, ncolors = f[7], f[11], f[12], f[19]
    assert fmt == 2 and bpp == 32, (fmt, bpp)
    off = header_size + ncolors * 12
    rows = []
    for y in range(h):
        line = d[off + y * bpl: off + y * bpl + w * 4]
        out = bytearray(w * 3)
        if byte_order == 0:  # LSBFirst: B G R X
            out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            out[0::3], out[1::3], out[2::3] = line[1::4], line[2::4], line[3::4]
        rows.append(b"\0" + bytes(out))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(png, "wb") as o:
        o.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def grab(target, name):
    x = os.path.join(tmp, "shot.xwd")
    args = ["xwd", "-silent", "-out", x] + (["-root"] if target == "root" else ["-id", target])
    subprocess.run(args, env=ENV, check=True)
    xwd_to_png(x, OUT + "-" + name + ".png")
    print("wrote", OUT + "-" + name + ".png")


def geometry(wid):
    g = dict(l.split("=", 1) for l in run("xdotool", "getwindowgeometry", "--shell", wid).stdout.split())
    return int(g["WIDTH"]), int(g["HEIGHT"])


xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H), "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    while run("xdpyinfo").returncode != 0:
        time.sleep(0.1)
    wm = subprocess.Popen(["openbox"], env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while "window id" not in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
        time.sleep(0.1)
    log = open(os.path.join(tmp, "game.log"), "w")
    # In a folder of its own, with a fresh data folder: it opens centred, at its first size.
    game = subprocess.Popen([PROGRAM, "--seed", "1"], cwd=tmp, env=ENV, stdout=log, stderr=log)
    wid = None
    for _ in range(200):
        ids = run("xdotool", "search", "--onlyvisible", "--pid", str(game.pid), "--name", "^Silkhand$").stdout.split()
        if ids:
            wid = ids[-1]
            break
        time.sleep(0.1)
    assert wid, open(log.name).read()
    time.sleep(6)  # the title's logo fades out
    # SDL may make its window again when the renderer starts: the newest one.
    wid = run("xdotool", "search", "--onlyvisible", "--pid", str(game.pid), "--name", "^Silkhand$").stdout.split()[-1]
    for (w, h), name in (((1200, 900), "1200x900"), ((700, 400), "700x400")):
        run("xdotool", "windowsize", "--sync", wid, str(w), str(h))
        time.sleep(1.5)
        print(name, "is", geometry(wid))
        grab(wid, name)
    run("xdotool", "windowsize", "--sync", wid, "500", "790")
    time.sleep(1)
    run("xdotool", "windowfocus", "--sync", wid)
    run("xdotool", "key", "F11")
    time.sleep(2)
    print("fullscreen is", geometry(wid))
    grab("root", "fullscreen")
    game.terminate()
    game.wait()
    wm.terminate()
    wm.wait()
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(tmp, ignore_errors=True)
