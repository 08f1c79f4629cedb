#!/usr/bin/python3
"""Every performance figure of the game in one table.

Runs, from a build's bin folder: start-up to the first frame (headless, 1080p and 4K), process start
to the window mapped and showing the splash (under Xvfb at 1920 x 1080), the game at its main menu
(CPU, resident memory and heap, under Xvfb), frames per state on every frame path at 1080p and 4K
(CPU per frame and per second, pacing over 600 frames, memory), the headless blitter's frames,
archive decoding and compressing per kind of data, and every other *_bench program found there.

    bench/run_all.py [--bin build/bin] [--old-bin DIR] [--peer PROGRAM] [--peer-figure 'FIGURE|SCREEN=VALUE']...
                     [--quick]

--old-bin: the same figures from an earlier build's bin folder, side by side with --bin's, each
group of figures run for one and then the other, so that both meet the same load.
--peer: another game measured the same way where it can be (process start to its window, CPU and
memory at its title menu, and in play on a level given by --peer-level); default
/usr/games/supertux2 when it is there, "none" for none. --peer-figure gives the peer's figure for a
row by hand where it cannot be measured here (repeatable; FIGURE and SCREEN as the table names them).
--quick: the main menu (and play on the window-surface path) only on the frame paths, and fewer
runs. Needs xvfb-run and xdotool for the figures on a display; those rows say "skipped" without
them. Debian's python3, standard library only.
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
STATES = ["menu", "play", "dialog", "play scrolling"]
# (figure, setting) in order of appearance, and each one's value per column ("new", "old", "peer").
order = []
values = {}
column = "new"


def row(figure, setting, value):
    key = (figure, setting)
    if key not in values:
        order.append(key)
        values[key] = {}
    values[key][column] = value
    print(f"  [{column}] {figure} | {setting} | {value}", file=sys.stderr, flush=True)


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


def window(bin_dir, runs, program=None, tool_dir=None):
    tool = os.path.join(tool_dir or bin_dir, "window_time")
    for _ in range(2):  # once more where the virtual display did not start
        out = run(xvfb("1920x1080", [tool, "--runs", str(runs), program or os.path.join(bin_dir, "quarnvale")]),
                  env={"XDG_DATA_HOME": "/tmp/qv-bench-data"})
        if "median:" in out:
            break
    for line in out.splitlines():
        if line.startswith("median:"):
            parts = line.replace(",", "").split()
            row("process start -> window mapped (Xvfb)", "1920x1080", f"{parts[3]} ms")
            row("process start -> splash shown (Xvfb)", "1920x1080", f"{parts[7]} ms")


def at_menu(size, command, env, where="at the main menu"):
    out = run(xvfb(size, [os.path.join(HERE, "game_at_menu.sh")] + command), env=env)
    fields = out.split()
    if len(fields) >= 8:
        f = dict(zip(fields[0::2], fields[1::2]))
        row(f"game {where}: CPU", size, f"{f['cpu']} core-s/s")
        row(f"game {where}: resident", size, f"{f['rss_mb']} MB (heap {f['heap_mb']} MB)")
        if where == "at the main menu":
            row("game run: peak resident (/usr/bin/time -v)", size, f"{f['peak_rss_mb']} MB")


def menu_process(bin_dir):
    for size in ["1920x1080", "3840x2160"]:
        at_menu(size, [os.path.join(bin_dir, "quarnvale")], {"CLOSER": os.path.join(bin_dir, "qv-close-window")})


def peer_process(program, level, tool_dir):
    # The peer's title menu comes up by itself; in play, it is started on a level of its own.
    env = {"WINDOW_NAME": "SuperTux", "SKIP_KEYS": "", "SETTLE": "4", "CLOSER": os.path.join(tool_dir, "qv-close-window")}
    for size in ["1920x1080", "3840x2160"]:
        geometry = ["--geometry", size, "--window"]
        at_menu(size, [program] + geometry, env)
        if level:
            at_menu(size, [program] + geometry + [level], env, "in play")


def frames(bin_dir, quick):
    for size in ["1920x1080", "3840x2160"]:
        for p in range(len(PATHS)):
            states = ([0, 1, 3] if PATHS[p] == "surface" else [0]) if quick else [0, 1, 2, 3]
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
    # Best of three runs, on one core.
    best = {}
    for _ in range(3):
        for b in benchmarks(["taskset", "-c", "2", os.path.join(bin_dir, "pack_bench")]):
            kind = b.get("label", "").split(",")[0]
            rate = b.get("bytes_per_second", 0) / 1e6
            name = b["name"].split("/")[0]
            label = {"decodeBlock": "decode 1 MiB block", "decodeBlockPlainForm": "decode, plain yardstick",
                     "compressLevel9": "compress, level 9", "readEntryFromFile": "read a 4 MiB entry"}.get(name, name)
            key = (f"archive: {label}", kind or "text")
            best[key] = max(best.get(key, 0), rate)
    for (figure, kind), rate in best.items():
        row(figure, kind, f"{rate:.0f} MB/s")


def codec_in_one_process(old_commit):
    # This tree's codec against an earlier commit's, built into one program and timed in turn.
    out = run([os.path.join(HERE, "codec_compare.sh"), old_commit, "15", "2"])
    for line in out.splitlines():
        parts = line.split()
        # "text  383 MB/s  384 MB/s  1.00x | 190 MB/s  162 MB/s  0.85x"
        if len(parts) == 12 and parts[2] == "MB/s" and parts[6] == "|":
            row("codec, one process: decode then -> now", parts[0], f"{parts[1]} -> {parts[3]} MB/s ({parts[5]})")
            row("codec, one process: compress then -> now", parts[0], f"{parts[7]} -> {parts[9]} MB/s ({parts[11]})")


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
                              if isinstance(v, float) and k.endswith(("_ms", "ms", "hit", "OnScreen"))
                              and k not in ("real_time", "cpu_time"))
            value = f"{b['real_time']:.3g} {b.get('time_unit', 'ns')}" + (f" ({extra})" if extra else "")
            # The same benchmark under the same name whatever its run settings.
            title = b["name"]
            for setting in ("/manual_time", "/real_time"):
                title = title.replace(setting, "")
            title = "/".join(part for part in title.split("/") if not part.startswith("iterations:"))
            row(f"{name}: {title}", b.get("label", ""), value)


def main():
    global column
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(HERE, "..", "build", "bin"))
    parser.add_argument("--old-bin")
    parser.add_argument("--old-commit", default="026828a", help="the commit the one-process codec comparison is made against")
    parser.add_argument("--peer", default="/usr/games/supertux2")
    parser.add_argument("--peer-level", default="/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl")
    parser.add_argument("--peer-figure", action="append", default=[])
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    bins = [("new", os.path.abspath(args.bin))]
    if args.old_bin:
        bins.append(("old", os.path.abspath(args.old_bin)))
    peer = args.peer if args.peer != "none" and os.path.exists(args.peer) else None
    level = args.peer_level if args.peer_level and os.path.exists(args.peer_level) else None
    display = shutil.which("xvfb-run") and shutil.which("xdotool")
    print(f"running every benchmark from {', '.join(b for _, b in bins)}", file=sys.stderr)

    def each(group, *extra):
        global column
        for name, bin_dir in bins:
            column = name
            group(bin_dir, *extra)

    each(startup)
    if display:
        each(window, 3 if args.quick else 7)
        if peer:
            column = "peer"
            window(bins[0][1], 3 if args.quick else 7, peer)
        each(menu_process)
        if peer:
            column = "peer"
            peer_process(peer, level, bins[0][1])
        each(frames, args.quick)
    else:
        column = "new"
        row("figures on a display", "", "skipped: no xvfb-run or xdotool")
    each(codec)
    column = "new"
    codec_in_one_process(args.old_commit)
    each(others)
    column = "peer"
    for given in args.peer_figure:
        key, _, value = given.partition("=")
        figure, _, setting = key.partition("|")
        row(figure.strip(), setting.strip(), value.strip())

    columns = ["new"] + (["old"] if args.old_bin else []) + (["peer"] if peer or args.peer_figure else [])
    titles = {"new": "new", "old": "old", "peer": "peer (" + os.path.basename(args.peer) + ")"}
    header = ["figure", "screen / data"] + [titles[c] for c in columns]
    table = [[f, s] + [values[(f, s)].get(c, "") for c in columns] for f, s in order]
    width = [max([len(header[i])] + [len(r[i]) for r in table]) for i in range(len(header))]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, width)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in width) + "|")
    for r in table:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, width)) + " |")


if __name__ == "__main__":
    main()
