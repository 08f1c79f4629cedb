#!/usr/bin/python3
"""Every performance figure of the game in one table.

Runs, from a build's bin folder: start-up to the first frame (headless, 1080p and 4K), process start
to the window mapped and showing the splash (under Xvfb at 1920 x 1080), the game at its main menu
(CPU, resident memory and heap, under Xvfb), frames per state on every frame path at 1080p and 4K
(CPU per frame and per second, pacing over 600 frames, memory), the headless blitter's frames,
archive decoding and compressing per kind of data, and every other *_bench program found there.

    bench/run_all.py [--bin build/bin] [--quick]

--quick: the main menu only on the frame paths, and fewer runs. Needs xvfb-run and xdotool for the
figures on a display; those rows say "skipped" without them. Debian's python3, standard library only.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
KNOWN = {"startup_bench", "pack_bench", "frame_path_bench", "window_time"}
PATHS = ["gpu", "surface", "cpu"]
STATES = ["menu", "play", "dialog"]
rows = []


def row(figure, setting, value):
    rows.append((figure, setting, value))
    print(f"  {figure} | {setting} | {value}", file=sys.stderr, flush=True)


def run(command, timeout=600, env=None):
    merged = dict(os.environ)
    merged.setdefault("SDL_AUDIODRIVER", "dummy")
    if env:
        merged.update(env)
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=merged)
    return done.stdout


def xvfb(size, command):
    return ["xvfb-run", "-a", "-s", f"-screen 0 {size}x24"] + command


def benchmarks(command, timeout=600):
    out = run(command + ["--benchmark_format=json"], timeout)
    start = out.find("{")
    return json.loads(out[start:])["benchmarks"] if start >= 0 else []


def startup(bin_dir):
    for b in benchmarks([os.path.join(bin_dir, "startup_bench"), "--benchmark_filter=StartUpToFirstFrame|MenuFrame"]):
        name = b["name"].split("/")
        size = f"{name[1]}x{name[2]}"
        if name[0] == "StartUpToFirstFrame":
            row("start-up to the first presented frame (headless)", size, f"{b['real_time']:.1f} ms")
        elif name[0] == "MenuFrame":
            row("menu frame on the CPU blitter (headless)", size, f"{b['real_time']:.2f} ms")


def window(bin_dir, runs):
    out = run(xvfb("1920x1080", [os.path.join(bin_dir, "window_time"), "--runs", str(runs),
                                 os.path.join(bin_dir, "quarnvale")]), env={"XDG_DATA_HOME": "/tmp/qv-bench-data"})
    for line in out.splitlines():
        if line.startswith("median:"):
            parts = line.replace(",", "").split()
            row("process start -> window mapped (Xvfb)", "1920x1080", f"{parts[3]} ms")
            row("process start -> splash shown (Xvfb)", "1920x1080", f"{parts[7]} ms")


def menu_process(bin_dir):
    for size in ["1920x1080", "3840x2160"]:
        out = run(xvfb(size, [os.path.join(HERE, "game_at_menu.sh"), os.path.join(bin_dir, "quarnvale")]),
                  env={"CLOSER": os.path.join(bin_dir, "qv-close-window")})
        fields = out.split()
        if len(fields) >= 8:
            f = dict(zip(fields[0::2], fields[1::2]))
            row("game at the main menu: CPU", size, f"{f['cpu']} core-s/s")
            row("game at the main menu: resident", size, f"{f['rss_mb']} MB (heap {f['heap_mb']} MB)")
            row("game run: peak resident (/usr/bin/time -v)", size, f"{f['peak_rss_mb']} MB")


def frames(bin_dir, quick):
    states = [0] if quick else [0, 1, 2]
    for size in ["1920x1080", "3840x2160"]:
        for p in range(len(PATHS)):
            for s in states:
                # One case a process: a GL driver once loaded stays, and would blur the memory rows.
                found = benchmarks(xvfb(size, [os.path.join(bin_dir, "frame_path_bench"),
                                               f"--benchmark_filter=path:{p}/state:{s}/"]))
                for b in found:
                    if b.get("error_occurred"):
                        row(f"frames: {STATES[s]}, {PATHS[p]} path", size, "skipped: " + b.get("error_message", ""))
                        continue
                    row(f"frames: {STATES[s]}, {PATHS[p]} path", size,
                        f"{b['cpu_ms_per_frame']:.2f} ms CPU/frame, {b['cores']:.2f} core-s/s, "
                        f"interval {b['mean_ms']:.2f} ms sd {b['stddev_ms']:.2f}, "
                        f"rss {b['rss_mb']:.0f} MB heap {b['heap_mb']:.0f} MB")


def codec(bin_dir):
    for b in benchmarks([os.path.join(bin_dir, "pack_bench")]):
        kind = b.get("label", "").split(",")[0]
        rate = b.get("bytes_per_second", 0) / 1e6
        name = b["name"].split("/")[0]
        label = {"decodeBlock": "decode 1 MiB block", "decodeBlockPlainForm": "decode, plain yardstick",
                 "compressLevel9": "compress, level 9", "readEntryFromFile": "read a 4 MiB entry"}.get(name, name)
        row(f"archive: {label}", kind or "text", f"{rate:.0f} MB/s")


def others(bin_dir):
    for name in sorted(os.listdir(bin_dir)):
        if not name.endswith("_bench") or name in KNOWN:
            continue
        command = [os.path.join(bin_dir, name)]
        if name == "draw_bench" and shutil.which("xvfb-run"):
            command = xvfb("1920x1080", command)
        for b in benchmarks(command):
            if b.get("run_type") == "aggregate":
                continue
            extra = ", ".join(f"{k} {v:.3g}" for k, v in b.items()
                              if isinstance(v, float) and k.endswith(("_ms", "ms", "hit")) and k not in ("real_time", "cpu_time"))
            value = f"{b['real_time']:.3g} {b.get('time_unit', 'ns')}" + (f" ({extra})" if extra else "")
            row(f"{name}: {b['name']}", b.get("label", ""), value)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(HERE, "..", "build", "bin"))
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin)
    display = shutil.which("xvfb-run") and shutil.which("xdotool")
    print(f"running every benchmark from {bin_dir}", file=sys.stderr)
    startup(bin_dir)
    if display:
        window(bin_dir, 3 if args.quick else 7)
        menu_process(bin_dir)
        frames(bin_dir, args.quick)
    else:
        row("figures on a display", "", "skipped: no xvfb-run or xdotool")
    codec(bin_dir)
    others(bin_dir)
    header = ("figure", "screen / data", "value")
    width = [max([len(header[i])] + [len(r[i]) for r in rows]) for i in range(3)]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, width)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in width) + "|")
    for r in rows:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, width)) + " |")


if __name__ == "__main__":
    main()
