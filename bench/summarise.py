#!/usr/bin/env python3
"""Reads the benchmark results of one scripts/bench.sh run and prints the Performance table:
every figure the median of the run's repetitions, each ratio taken within the same run."""
import json
import re
import sys
from pathlib import Path


def medians(path, field):
    """Benchmark name -> the median's value of `field`, in milliseconds."""
    data = json.loads(Path(path).read_text())
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    out = {}
    for run in data["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        name = re.sub(r"(/real_time)?_median$", "", run["name"])
        out[name] = run[field] * scale[run["time_unit"]]
    return out


def verdict(ok):
    return "met" if ok else "**missed**"


def main(results):
    rows = []
    load = json.loads(Path(results, "trees.json").read_text())["context"].get("load_avg", [])

    for platform in ("offscreen", "xcb"):
        path = Path(results, f"keystroke_{platform}.json")
        if not path.exists():
            continue
        t = medians(path, "real_time")
        for kind in ("BST", "AVL"):
            for nodes in ("14", "62", "256"):
                key, floor = t[f"keystroke/{kind}/{nodes}"], t[f"floor/{kind}/{nodes}"]
                ratio = key / floor
                if nodes == "14":
                    goal, ok = "< 16.7 ms", key < 16.7
                else:
                    goal, ok = "<= 1.5 x floor, far inside 16.7 ms", ratio <= 1.5 and key < 16.7 / 2
                rows.append((f"keystroke to picture, {kind}, {nodes} nodes ({platform})",
                             f"{key:.2f} ms; floor {floor:.2f} ms; {ratio:.2f} x floor", goal, verdict(ok)))
            click = t[f"letter_click/{kind}/62"]
            rows.append((f"letter button click, {kind}, 62 nodes ({platform})",
                         f"{click:.2f} ms; {click / t[f'floor/{kind}/62']:.2f} x floor", "< 16.7 ms",
                         verdict(click < 16.7)))

    startup = Path(results, "startup.txt")
    if startup.exists():
        values = dict(line.split() for line in startup.read_text().splitlines()
                      if re.match(r"^\w+ [\d.]+$", line))
        ms = float(values["startup_median_ms"])
        rows.append(("start-up to the first tree on screen (Xvfb, median of runs)",
                     f"{ms:.0f} ms (runs {float(values['startup_min_ms']):.0f} to "
                     f"{float(values['startup_max_ms']):.0f} ms; late by up to "
                     f"{float(values['grab_interval_median_ms']):.0f} ms, one screen grab)",
                     "<= 300 ms", verdict(ms <= 300)))
        rows.append(("peak resident memory in that run", f"{float(values['peak_rss_median_kib']) / 1024:.1f} MiB",
                     "(reported)", ""))

    t = medians(Path(results, "trees.json"), "cpu_time")
    for n in ("1000", "100000", "1000000"):
        base = t[f"std_set/{n}"]
        ost = t[f"gnu_order_statistics_tree/{n}"]
        rows.append((f"std::set<int>, insert then remove {int(n):,} keys", f"{base:.3f} ms", "(the yardstick)", ""))
        rows.append((f"order-statistics tree, {int(n):,}", f"{ost:.3f} ms; {ost / base:.2f} x std::set", "(peer)", ""))
        for tree in ("AVLTree", "RBTree", "BSTree"):
            mine = t[f"{tree}/{n}"]
            text = f"{mine:.3f} ms; {mine / base:.2f} x std::set; {mine / ost:.2f} x order-statistics"
            # The balanced kinds' goals: never slower than the peer, within a bound of std::set.
            set_bound = {"AVLTree": 1.5, "RBTree": 1.3}.get(tree)
            if set_bound is not None and n != "1000":
                ok = mine / ost <= 1.0 and mine / base <= set_bound
                rows.append((f"{tree}<int>, {int(n):,}", text, f"<= 1.0 x order-statistics, <= {set_bound} x std::set",
                             verdict(ok)))
            else:
                rows.append((f"{tree}<int>, {int(n):,}", text, "(reported)", ""))

    core = Path(results, "core.json")
    if core.exists():
        t = medians(core, "cpu_time")
        for kind, plain in (("BST", 1), ("AVL", 0)):
            off, on = t[f"BM_Build/plain:{plain}/recording:0"], t[f"BM_Build/plain:{plain}/recording:1"]
            rows.append((f"Build of 256 items recorded for the lessons, {kind} (core, no drawing)",
                         f"{on * 1000:.1f} us; {off * 1000:.1f} us unrecorded; {on / off:.2f} x", "<= 2 x unrecorded",
                         verdict(on / off <= 2.0)))
        for order, name in enumerate(("pre-order", "in-order", "post-order", "level order")):
            key = f"BM_TraversalLesson/order:{order}"
            if key in t:
                us = t[key] * 1000
                rows.append((f"{name} traversal of 256 nodes, recorded and its lesson's words made (core)",
                             f"{us:.0f} us", "(reported; the page's goal: <= 2 ms)", ""))

    print("| figure | measured | goal | |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    if load:
        print(f"\nLoad average when the tree benchmarks started: {', '.join(f'{x:.1f}' for x in load)}.")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/default/bench/results")
