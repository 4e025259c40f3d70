#!/usr/bin/env python3
"""The table that ends ./rix.sh bench: every ratio of bench/grenzen.tsv against its limit.

Reads the JSON each benchmark program wrote (--benchmark_out) in the folder given. A ratio is
the program's CPU time over that of the benchmark it is set against in the same run (the
median of its repetitions or iterations), or a counter the program reports as its ratio.
Rows whose programs did not run (a filter, a failure) are left out. Exits 1 when a ratio is
outside its limit.
"""
import json
import os
import statistics
import sys

NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def lees(map_):
    """Per program: benchmark name -> {"cpu": [ns...], "wand": [ns...], counters...}."""
    programmas = {}
    for naam in sorted(os.listdir(map_)):
        if not naam.endswith(".json"):
            continue
        try:
            with open(os.path.join(map_, naam), encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        runs = {}
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or "cpu_time" not in b:
                continue
            kort = b.get("run_name", b.get("name", "")).split("/")[0]
            schaal = NS.get(b.get("time_unit", "ns"), 1.0)
            r = runs.setdefault(kort, {"cpu": [], "wand": [], "tellers": {}})
            r["cpu"].append(b["cpu_time"] * schaal)
            r["wand"].append(b["real_time"] * schaal)
            for k, v in b.items():
                if isinstance(v, (int, float)) and k not in (
                    "cpu_time", "real_time", "iterations", "repetitions", "repetition_index",
                    "threads", "family_index", "per_family_instance_index"):
                    r["tellers"].setdefault(k, []).append(v)
        programmas[naam[: -len(".json")]] = runs
    return programmas


def grenzen(pad):
    with open(pad, encoding="utf-8") as f:
        for regel in f:
            if not regel.strip() or regel.startswith("#"):
                continue
            delen = regel.rstrip("\n").split("\t")
            if len(delen) == 5:
                yield delen


def main():
    if len(sys.argv) != 3:
        print("gebruik: verhoudingen.py MAP_MET_JSON GRENZEN.tsv", file=sys.stderr)
        return 2
    programmas = lees(sys.argv[1])
    rijen = []
    for programma, job, gemeten, tegen, grens in grenzen(sys.argv[2]):
        runs = programmas.get(programma)
        if not runs or gemeten not in runs:
            continue
        eigen = runs[gemeten]
        if tegen.startswith("teller:"):
            waarden = eigen["tellers"].get(tegen[len("teller:"):])
            if not waarden:
                continue
            cpu, wand = statistics.median(waarden), None
        else:
            ander = runs.get(tegen)
            if not ander or not ander["cpu"] or not eigen["cpu"]:
                continue
            cpu = statistics.median(eigen["cpu"]) / statistics.median(ander["cpu"])
            wand = statistics.median(eigen["wand"]) / statistics.median(ander["wand"])
        rijen.append((programma, job, wand, cpu, None if grens == "-" else float(grens)))

    print()
    print("%-20s %-44s %8s %8s %7s  %s" % ("Programma", "Verhouding programma/kaal", "wand",
                                           "cpu", "grens", ""))
    buiten = 0
    for programma, job, wand, cpu, grens in rijen:
        if grens is None:
            oordeel = "geen grens"
        elif cpu <= grens:
            oordeel = "binnen"
        else:
            oordeel = "buiten"
            buiten += 1
        print("%-20s %-44s %8s %7.2fx%s %6s  %s" % (
            programma, job, "%7.2fx" % wand if wand is not None else "", cpu,
            " " if wand is not None else "*",
            "%.1fx" % grens if grens is not None else "-", oordeel))
    print("* de verhouding zoals het programma haar zelf meet (een teller)")
    print("%d verhoudingen, %d buiten hun grens." % (len(rijen), buiten))
    return 1 if buiten else 0


if __name__ == "__main__":
    sys.exit(main())
