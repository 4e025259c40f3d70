#!/usr/bin/env python3
"""The table that ends ./rix.sh bench: every ratio of bench/grenzen.tsv against its limit.

Reads the JSON each benchmark program wrote (--benchmark_out) in the folder given. A ratio is
the program's CPU time over that of the benchmark it is set against in the same run (the
median of its repetitions or iterations), or a counter the program reports as its ratio.

Every row of the table is printed. A row fails the table when its ratio is over its limit, when
its program wrote nothing (not built, crashed), when a benchmark or counter it names is not in
the program's output, or when a benchmark of the row stopped with an error (a check of its
rows or sums that did not hold). Only a row whose benchmarks the --filter given to the
programs left out is not judged; it is listed as not chosen. Exits 1 when any row fails.
"""
import json
import os
import re
import statistics
import sys

NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def lees(map_):
    """Per program: benchmark name -> {"cpu": [ns...], "wand": [ns...], "tellers", "fouten"}.

    A program whose output cannot be read maps to None."""
    programmas = {}
    for naam in sorted(os.listdir(map_)):
        if not naam.endswith(".json"):
            continue
        programma = naam[: -len(".json")]
        try:
            with open(os.path.join(map_, naam), encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            programmas[programma] = None
            continue
        runs = {}
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration":
                continue
            kort = b.get("run_name", b.get("name", "")).split("/")[0]
            r = runs.setdefault(kort, {"cpu": [], "wand": [], "tellers": {}, "fouten": []})
            if b.get("error_occurred"):
                r["fouten"].append(b.get("error_message", "fout"))
                continue
            if "cpu_time" not in b:
                continue
            schaal = NS.get(b.get("time_unit", "ns"), 1.0)
            r["cpu"].append(b["cpu_time"] * schaal)
            r["wand"].append(b["real_time"] * schaal)
            for k, v in b.items():
                if isinstance(v, (int, float)) and not isinstance(v, bool) and k not in (
                    "cpu_time", "real_time", "iterations", "repetitions", "repetition_index",
                    "threads", "family_index", "per_family_instance_index"):
                    r["tellers"].setdefault(k, []).append(v)
        programmas[programma] = runs
    return programmas


def grenzen(pad):
    with open(pad, encoding="utf-8") as f:
        for nr, regel in enumerate(f, 1):
            if not regel.strip() or regel.startswith("#"):
                continue
            delen = regel.rstrip("\n").split("\t")
            if len(delen) != 5:
                raise ValueError("%s:%d: %d kolommen, 5 verwacht" % (pad, nr, len(delen)))
            yield delen


def gekozen(filter_, naam):
    """Whether --benchmark_filter runs benchmark naam (a leading '-' leaves out its matches)."""
    if not filter_ or filter_ in (".", "all"):
        return True
    if filter_.startswith("-"):
        return re.search(filter_[1:], naam) is None
    return re.search(filter_, naam) is not None


def oordeel(programmas, filter_, programma, gemeten, tegen, grens):
    """(wand, cpu, oordeel, telt als fout) for one row of the table."""
    teller = tegen[len("teller:"):] if tegen.startswith("teller:") else None
    nodig = [gemeten] if teller else [gemeten, tegen]
    if not all(gekozen(filter_, b) for b in nodig):
        return None, None, "niet gekozen", False
    if programma not in programmas:
        return None, None, "ontbreekt: %s schreef niets" % programma, True
    runs = programmas[programma]
    if runs is None:
        return None, None, "ontbreekt: uitvoer van %s onleesbaar" % programma, True
    for b in nodig:
        if b not in runs:
            return None, None, "ontbreekt: %s" % b, True
        if runs[b]["fouten"]:
            return None, None, "fout in %s: %s" % (b, runs[b]["fouten"][0]), True
    eigen = runs[gemeten]
    if teller:
        waarden = eigen["tellers"].get(teller)
        if not waarden:
            return None, None, "ontbreekt: teller %s" % teller, True
        wand, cpu = None, statistics.median(waarden)
    else:
        ander = runs[tegen]
        if not eigen["cpu"] or not ander["cpu"]:
            return None, None, "ontbreekt: geen tijden", True
        cpu = statistics.median(eigen["cpu"]) / statistics.median(ander["cpu"])
        wand = statistics.median(eigen["wand"]) / statistics.median(ander["wand"])
    if grens is None:
        return wand, cpu, "geen grens", True
    if cpu <= grens:
        return wand, cpu, "binnen", False
    return wand, cpu, "buiten", True


def main():
    args = sys.argv[1:]
    filter_ = ""
    if len(args) == 4 and args[2] == "--filter":
        filter_ = args[3]
        args = args[:2]
    if len(args) != 2:
        print("gebruik: verhoudingen.py MAP_MET_JSON GRENZEN.tsv [--filter REGEX]",
              file=sys.stderr)
        return 2
    programmas = lees(args[0])

    print()
    print("%-20s %-44s %8s %9s %6s  %s" % ("Programma", "Verhouding programma/kaal", "wand",
                                           "cpu", "grens", ""))
    rijen = fouten = gekozenRijen = 0
    for programma, job, gemeten, tegen, grens in grenzen(args[1]):
        grens = None if grens.strip() == "-" else float(grens)
        wand, cpu, tekst, fout = oordeel(programmas, filter_, programma, gemeten, tegen, grens)
        rijen += 1
        fouten += fout
        gekozenRijen += tekst != "niet gekozen"
        print("%-20s %-44s %8s %9s %6s  %s" % (
            programma, job, "%7.2fx" % wand if wand is not None else "",
            "%7.2fx%s" % (cpu, "*" if wand is None else " ") if cpu is not None else "",
            "%.1fx" % grens if grens is not None else "-", tekst))
    print("* de verhouding zoals het programma haar zelf meet (een teller)")
    print("%d verhoudingen, %d gemeten, %d buiten hun grens, ontbrekend of fout." % (
        rijen, gekozenRijen, fouten))
    return 1 if fouten else 0


if __name__ == "__main__":
    sys.exit(main())
