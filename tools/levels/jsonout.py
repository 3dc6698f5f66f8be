"""Writing content JSON that stays readable in a diff: small objects and lists on one line,
bigger ones broken over lines, numbers rounded to the centimetre scale the levels are built on."""
import json
import os

WIDTH = 110


def _num(v):
    if isinstance(v, bool) or not isinstance(v, float):
        return v
    r = round(v, 3)
    return int(r) if r == int(r) and abs(r) < 1e9 else r


def _clean(v):
    if isinstance(v, dict):
        return {k: _clean(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_clean(x) for x in v]
    return _num(v)


def _dump(v, indent):
    flat = json.dumps(v, ensure_ascii=False)
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + _dump(x, indent + 2) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _dump(x, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = _dump(_clean(value), 0) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
