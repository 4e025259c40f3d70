#!/usr/bin/env python3
"""CTest's tests of one GoogleTest executable, written at test time (the executable's list of
tests is only known once it is built).

Writes two CTest files beside each other:
  <out>_cases.cmake   one CTest test per case (a selection: ctest -R Suite.Case)
  <out>_shards.cmake  the cases in a few processes each (a whole run: ./rix.sh test)

A process of a sanitizer executable with Qt takes about a second to start, and a run has
thousands of cases, so a whole run starts one process per group of cases that share nothing
but the process. A case that needs a process of its own (it starts programs beside itself,
or runs long enough to be scheduled on its own) matches a pattern of --alone.
"""
import argparse
import fnmatch
import os
import subprocess
import sys


def arguments():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--target", required=True)
    p.add_argument("--prefix", default="")
    p.add_argument("--filter", default="*")
    p.add_argument("--workdir", required=True)
    p.add_argument("--env", action="append", default=[])
    p.add_argument("--fixtures", default="")
    p.add_argument("--labels", default="")
    p.add_argument("--alone", action="append", default=[])
    p.add_argument("--shard-size", type=int, default=24)
    p.add_argument("--timeout", type=int, default=1500)
    p.add_argument("--shard-timeout", type=int, default=3000)
    return p.parse_args()


def list_cases(exe, test_filter, workdir):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    run = subprocess.run([exe, "--gtest_list_tests", "--gtest_filter=" + test_filter],
                         cwd=workdir, env=env, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError(f"{exe} --gtest_list_tests: exit {run.returncode}\n{run.stdout}{run.stderr}")
    cases = []
    suite = None
    for line in run.stdout.splitlines():
        if not line.strip() or line.startswith(("Running main", "Note:")):
            continue
        name = line.split("#", 1)[0].rstrip()
        if not line.startswith(" "):
            suite = name.strip()
            continue
        if suite is not None:
            cases.append((suite.rstrip("."), name.strip()))
    return cases


def bracket(text):
    """A CMake bracket argument holding text as it stands."""
    eq = "="
    while f"]{eq}]" in text:
        eq += "="
    return f"[{eq}[{text}]{eq}]"


def properties(args, timeout, cost=None):
    props = [f"WORKING_DIRECTORY {bracket(args.workdir)}", f"TIMEOUT {timeout}"]
    if args.env:
        props.append("ENVIRONMENT " + bracket(";".join(args.env)))
    if args.fixtures:
        props.append("FIXTURES_REQUIRED " + bracket(args.fixtures))
    if args.labels:
        props.append("LABELS " + bracket(args.labels))
    if cost is not None:
        props.append(f"COST {cost}")
    return " ".join(props)


def add_test(name, exe, test_filter, props):
    return (f"add_test({bracket(name)} {bracket(exe)} {bracket('--gtest_filter=' + test_filter)})\n"
            f"set_tests_properties({bracket(name)} PROPERTIES {props})\n")


def main():
    args = arguments()
    try:
        cases = list_cases(args.exe, args.filter, args.workdir)
    except Exception as e:  # a build that does not list its tests fails the run, visibly
        text = str(e).replace("\n", " ")[:400]
        failing = (f"add_test({bracket(args.prefix + args.target + '_LIST_FAILED')} "
                   f"{bracket(sys.executable)} -c {bracket('import sys; print(' + repr(text) + '); sys.exit(1)')})\n")
        for kind in ("cases", "shards"):
            with open(f"{args.out}_{kind}.cmake", "w", encoding="utf-8") as f:
                f.write(failing)
        return 0

    with open(f"{args.out}_cases.cmake", "w", encoding="utf-8") as f:
        for suite, case in cases:
            full = f"{suite}.{case}"
            f.write(add_test(args.prefix + full, args.exe, full, properties(args, args.timeout)))

    alone = [c for c in cases if any(fnmatch.fnmatchcase(f"{c[0]}.{c[1]}", p) for p in args.alone)]
    shared = [c for c in cases if c not in alone]
    # A shard closes once it holds enough cases, at the end of a suite where it can (a suite's
    # fixture may prepare once for all its cases).
    shards = []
    current = []
    last_suite = None
    for suite, case in shared:
        full = len(current) >= args.shard_size
        if full and (suite != last_suite or len(current) >= 2 * args.shard_size):
            shards.append(current)
            current = []
        current.append(f"{suite}.{case}")
        last_suite = suite
    if current:
        shards.append(current)

    with open(f"{args.out}_shards.cmake", "w", encoding="utf-8") as f:
        # the cases of their own start first: they are the long ones
        for suite, case in alone:
            full = f"{suite}.{case}"
            f.write(add_test(args.prefix + full, args.exe, full,
                             properties(args, args.timeout, cost=1000)))
        # a server case costs a few times a local one: its shards start first
        weight = 3 if args.prefix else 1
        width = len(str(len(shards)))
        for i, names in enumerate(shards, 1):
            name = f"{args.prefix}{args.target}#{i:0{width}d}"
            f.write(add_test(name, args.exe, ":".join(names),
                             properties(args, args.shard_timeout, cost=weight * len(names))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
