#!/usr/bin/env python3
"""Unity batches of one target: files that define the same file-local name go to different
batches. Prints one "file:batch" line per source file; the batch of a header is empty.

The names a file defines at namespace level (its unnamed namespace included: the tree is
formatted without namespace indentation) are found by shape, not parsed; a clash this misses
shows as a compile error, and the file then goes into cmake/unity-skip.cmake."""
import re
import sys

BATCH = int(sys.argv[1])
SOURCES = sys.argv[2:]

DEFINITIONS = [
    re.compile(r"^(?:template\s*<.*>\s*)?(?:static\s+|inline\s+|constexpr\s+|const\s+)*"
               r"[\w:<>,\s\*&]+?[\s\*&]((?:~?\w+::)*~?\w+)\s*\("),
    re.compile(r"^(?:static\s+|inline\s+)?(?:constexpr|const|auto)\s[^(=]*?\b((?:\w+::)*\w+)\s*(?:\[|=|\{)"),
    re.compile(r"^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)\b(?!.*;\s*$)"),
    re.compile(r"^using\s+(\w+)\s*="),
    re.compile(r"^#\s*define\s+(\w+)"),
    re.compile(r"^[\w:<>,\s\*&]+?[\s\*&]((?:\w+::)*\w+)\s*(?:\[[^\]]*\])?\s*(?:=|\{|;)"),
]
KEYWORDS = {"if", "for", "while", "switch", "return", "main", "operator", "delete", "new",
            "namespace", "else", "case", "default", "public", "private", "protected"}


def names(path):
    found = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line or line[0] in " \t}/{)\n" or line.startswith(("namespace", "#include",
                                                                     "TEST", "INSTANTIATE")):
                continue
            for pattern in DEFINITIONS:
                m = pattern.match(line)
                if m:
                    # a member defined out of its class is no file-local name
                    if m.group(1) not in KEYWORDS and "::" not in m.group(1):
                        found.add(m.group(1))
                    break
    return found


batches = []  # [names, size]
for source in SOURCES:
    if not source.endswith((".cpp", ".cxx", ".cc")):
        print(f"{source}:")
        continue
    own = names(source)
    for i, (taken, size) in enumerate(batches):
        if size < BATCH and not (own & taken):
            taken |= own
            batches[i][1] += 1
            break
    else:
        batches.append([set(own), 1])
        i = len(batches) - 1
    print(f"{source}:{i}")
