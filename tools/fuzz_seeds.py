#!/usr/bin/env python3
"""Seed corpora of the fuzz targets, made from the project's real files.

fuzz_seeds.py ROOT PROGRAM_HELP_TEXT RUN_DATA_DIR OUT: writes OUT/<target>/<n> for every target.
RUN_DATA_DIR is the data folder of a real headless run (its store file and navigation cache).
"""
import json
import pathlib
import re
import sys


def write(out, target, seeds):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    for n, data in enumerate(seeds):
        (folder / f"seed-{n:04d}").write_bytes(data)
    print(f"{target}: {len(seeds)} seeds")


def store_line(key, value):
    if isinstance(value, bool) or not isinstance(value, (int, float, str)):
        return None
    kind = "i" if isinstance(value, int) else "r" if isinstance(value, float) else "t"
    return f"{key}\t{kind}\t{value}"


def store_seeds(scenarios):
    seeds = []
    for file in scenarios:
        try:
            doc = json.loads(file.read_text())
        except ValueError:
            continue
        lines = [store_line(k, v) for k, v in (doc.get("store") or {}).items()]
        for step in doc.get("steps") or []:
            if isinstance(step, dict) and "setStore" in step:
                lines.append(store_line(step["setStore"], step.get("value")))
        lines = [line for line in lines if line]
        if lines:
            seeds.append(("\n".join(lines) + "\n").encode())
    return seeds


EXAMPLES = {"FILE": "tests/scenarios/sandbox.json", "N": "1", "CHAPTER": "2", "W": "3",
            "SECONDS": "3", "DIR": "/tmp/fieldfire-data", "K": "0"}


def command_line_seeds(help_text):
    seeds = set()
    for line in help_text.splitlines():
        option = re.match(r"\s+(--[a-z-]+)(?: ([A-Z]+))?\s", line + " ")
        if option:
            args = [option.group(1)] + ([EXAMPLES.get(option.group(2), "1")] if option.group(2) else [])
            seeds.add("\0".join(args))
        usage = re.match(r"\s+fieldfire((?: [^ ]+)*?)(?:\s{2,}|$)", line)
        if usage:
            words = [w.strip("[]") for w in usage.group(1).split() if w not in ("|", "...")]
            seeds.add("\0".join(EXAMPLES.get(w, w) for w in words))
    return [s.encode() for s in sorted(seeds)]


def main():
    root, help_file, run_dir, out = (pathlib.Path(a) for a in sys.argv[1:5])
    content = root / "content"
    scenarios = sorted((root / "tests/scenarios").rglob("*.json"))
    write(out, "fuzz_scene_reader",
          [f.read_bytes() for f in sorted(content.glob("scenes/*.json")) + sorted(content.glob("templates/*.json"))])
    write(out, "fuzz_scenario_reader", [f.read_bytes() for f in scenarios])
    stores = [f.read_bytes() for f in run_dir.glob("store.sqlite3")]
    write(out, "fuzz_store_values", store_seeds(scenarios) + stores)
    write(out, "fuzz_nav_cache", [f.read_bytes() for f in sorted(run_dir.glob("navcache/*")) if f.is_file()])
    write(out, "fuzz_command_line", command_line_seeds(help_file.read_text()))


if __name__ == "__main__":
    main()
