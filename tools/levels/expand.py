"""Writing a template instance out in full, for a template whose tree goes into another one's
override (the weapon holder into the player's camera), where no template instance can stand.

The tree is the template's with its patches applied the way the scene reader applies them
(components by type and occurrence, overrides by child path, children added) and every "./"
reference made absolute from the instance's own path."""
import copy
import json
import os

_cache = {}


def _load(templates, name):
    if name not in _cache:
        with open(os.path.join(templates, name + ".json"), encoding="utf-8") as f:
            _cache[name] = json.load(f)
    return _cache[name]


def _rebase(value, base):
    if isinstance(value, str):
        if value == ".":
            return base
        if value.startswith("./"):
            return base + "/" + value[2:]
        if value.startswith(".:"):
            return base + value[1:]
        return value
    if isinstance(value, list):
        return [_rebase(v, base) for v in value]
    if isinstance(value, dict):
        return {k: _rebase(v, base) for k, v in value.items()}
    return value


def _name(templates, o):
    if "name" in o:
        return o["name"]
    if "template" in o:
        return _name(templates, _load(templates, o["template"]))
    return "Object"


def _child(templates, c, base, path):
    """A child inside a template body or a patch: an instance of its own, or plain."""
    own = path + "/" + _name(templates, c)
    if "template" in c:
        return instance(templates, c, own)
    return _plain(templates, c, base, own)


def _plain(templates, o, base, path):
    out = {k: copy.deepcopy(v) for k, v in o.items() if k not in ("components", "children")}
    if "components" in o:
        out["components"] = [_rebase(c, base) for c in o["components"]]
    if "children" in o:
        out["children"] = [_child(templates, c, base, path) for c in o["children"]]
    return out


def _find(o, path):
    for part in path.split("/"):
        o = next((c for c in o.get("children", []) if c.get("name") == part), None)
        if o is None:
            raise KeyError(path)
    return o


def _patch(templates, obj, patch, base, path):
    for key, value in patch.items():
        if key in ("template", "overrides", "children", "components"):
            continue
        obj[key] = copy.deepcopy(value)
    seen = {}
    comps = obj.setdefault("components", [])
    for c in patch.get("components", []):
        n = seen.get(c["type"], 0)
        seen[c["type"]] = n + 1
        same = [x for x in comps if x["type"] == c["type"]]
        if n < len(same):
            same[n].update(_rebase(c, base))
        else:
            comps.append(_rebase(c, base))
    for child_path, p in patch.get("overrides", {}).items():
        _patch(templates, _find(obj, child_path), p, base, path + "/" + child_path)
    for c in patch.get("children", []):
        obj.setdefault("children", []).append(_child(templates, c, base, path))


def instance(templates, inst, path):
    """The object tree of a template instance whose scene path is `path`."""
    body = _load(templates, inst["template"])
    if "template" in body:
        obj = instance(templates, body, path)
    else:
        obj = _plain(templates, body, path, path)
    _patch(templates, obj, inst, path, path)
    obj["name"] = path.rsplit("/", 1)[-1]
    return obj
