#!/usr/bin/env python3
"""Prints a private deb-src list for the web build's library sources, made from the machine's own
apt sources (the same archive and keyring), so no archive address is written into the project.

Usage: apt_sources.py SUITE...   (e.g. bookworm sid)
"""
import glob
import re
import sys


def archives():
    """(uri, keyring) of each Debian archive the machine's apt setup lists (not -security)."""
    found = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path, encoding="utf-8") as f:
            for stanza in re.split(r"\n\s*\n", f.read()):
                fields = {}
                for line in stanza.splitlines():
                    if line.startswith("#") or ":" not in line:
                        continue
                    key, value = line.split(":", 1)
                    fields[key.strip().lower()] = value.strip()
                if "deb" not in fields.get("types", "").split():
                    continue
                suites = fields.get("suites", "").split()
                if not any(s in ("bookworm", "stable", "sid", "unstable", "trixie") for s in suites):
                    continue
                for uri in fields.get("uris", "").split():
                    found.append((uri, fields.get("signed-by", "")))
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            lines = open(path, encoding="utf-8").read().splitlines()
        except OSError:
            continue
        for line in lines:
            m = re.match(r"^deb\s+(\[[^]]*\]\s+)?(\S+)\s+(bookworm|stable|sid|unstable)\s", line)
            if m:
                opts = m.group(1) or ""
                key = re.search(r"signed-by=(\S+?)[\] ]", opts)
                found.append((m.group(2), key.group(1) if key else ""))
    return found


def main():
    suites = sys.argv[1:]
    found = archives()
    if not found:
        sys.exit("apt_sources.py: the machine's apt sources list no Debian archive to take sources from")
    uri, key = found[0]
    print("Types: deb-src")
    print("URIs: " + uri)
    print("Suites: " + " ".join(suites))
    print("Components: main")
    print("Signed-By: " + (key or "/usr/share/keyrings/debian-archive-keyring.gpg"))


if __name__ == "__main__":
    main()
