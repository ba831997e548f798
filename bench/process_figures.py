#!/usr/bin/env python3
"""Whole-process figures of the game (docs/performance.md): wall time and peak
memory of headless runs, and the share of a core a window takes under Xvfb.

    taskset -c 0-3 python3 bench/process_figures.py [BUILD_DIR] [--runs N] [--window]

Every run gets a data folder of its own in a fresh temporary folder; screenshots
go there too. Wall times are medians of N runs (default 21); peak memory is the
largest resident size (/usr/bin/time -f %M) of those runs. --window also starts
the game in a window on a private Xvfb display with software GL and reads its
CPU share from top over 10 s, idle on the title and in play.
"""
import os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

args = sys.argv[1:]
build = next((a for a in args if not a.startswith("--") and not a.isdigit()), "build")
runs = int(args[args.index("--runs") + 1]) if "--runs" in args else 21
game = os.path.abspath(os.path.join(build, "silkhand"))
here = os.path.dirname(os.path.abspath(__file__))
scratch = tempfile.mkdtemp(prefix="silkhand-figures-")

def script_with_shots(src, dst):
    # The same script with a screenshot before every tap and at the end.
    with open(src) as f, open(dst, "w") as out:
        n = 0
        for line in f:
            if line.startswith("tap"):
                n += 1
                out.write(f"screenshot {scratch}/shot{n}.png\n")
            out.write(line)
        out.write(f"screenshot {scratch}/shot-end.png\n")

multi = os.path.join(here, "scripts", "multi-screen.txt")
multi_shots = os.path.join(scratch, "multi-screen-shots.txt")
script_with_shots(multi, multi_shots)

def measure(name, extra):
    times, peaks = [], []
    for i in range(runs):
        data = os.path.join(scratch, f"data-{i}")
        cmd = ["/usr/bin/time", "-f", "%M", game, "--headless", "--data-dir", data] + extra
        t0 = time.perf_counter()
        p = subprocess.run(cmd, capture_output=True, text=True)
        times.append(time.perf_counter() - t0)
        if p.returncode != 0:
            sys.exit(f"{name}: failed: {p.stderr}")
        peaks.append(int(p.stderr.strip().splitlines()[-1]))
    print(f"{name:44s} median {statistics.median(times) * 1000:7.1f} ms   peak {max(peaks) / 1024:6.1f} MiB")

print(f"{runs} runs each, on {len(os.sched_getaffinity(0))} of {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
measure("title to its first frame", ["--start", "title"])
measure("stage 12, 3600 frames", ["--start", "stage:12", "--frames", "3600"])
measure("stage 899, 60 frames", ["--start", "stage:899", "--frames", "60"])
measure("multi-screen run", ["--start", "title", "--script", multi])
measure("multi-screen run, screenshot on every screen", ["--start", "title", "--script", multi_shots])

if "--window" in args:
    display = ":%d" % (200 + os.getpid() % 500)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2)
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    for name, start in [("window, idle title", "title"), ("window, play (stage 12)", "stage:12")]:
        g = subprocess.Popen([game, "--data-dir", os.path.join(scratch, "window"), "--start", start], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(4)  # past the start-up
        top = subprocess.run(["top", "-b", "-d", "10", "-n", "2", "-p", str(g.pid)],
                             capture_output=True, text=True).stdout
        g.send_signal(signal.SIGTERM)
        g.wait()
        rows = [l.split() for l in top.splitlines() if l.strip().startswith(str(g.pid))]
        print(f"{name:44s} {rows[-1][8]:>7s} % of a core")
    xvfb.terminate()
    xvfb.wait()
shutil.rmtree(scratch, ignore_errors=True)
