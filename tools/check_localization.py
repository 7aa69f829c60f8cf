#!/usr/bin/env python3
"""Checks the shipped text tables under resources/Localization/Text.

Each table is parsed exactly as the game loads it: lines end at CR, LF or CR LF, blank lines are
skipped, a line is key|text split at every bar (pieces after the second are dropped), nothing is
trimmed and "^" becomes a line break. On top of that the shipped data must be unambiguous, so a
line the loader would read differently from what its author meant fails here:

- a line without a bar, a third piece, an empty key or text, a repeated key;
- spaces or tabs around a key or a text (lookups compare keys exactly);
- a byte order mark (it would become part of the first key) or text that is not UTF-8;
- braces other than {0} (the only placeholder that gets filled) and the doubled {{ and }}.

Every table must have exactly the English table's keys, each with the same placeholders; the
keys the code asks for, every section name of the catalogue and every key of a LocalizationText
in the scene and template data must be in the English table.

Usage: tools/check_localization.py [resources-dir]
"""

import json
import pathlib
import re
import sys

LANGUAGES = [
    "English",
    "Portuguese",
    "Spanish",
    "German",
    "French",
    "Russian",
    "Japanese",
    "Korean",
    "Chinese",
    "ChineseTraditional",
]

# Keys the code looks up itself, with the placeholders it fills.
CODE_KEYS = {
    "HINT": set(),
    "SKIP": set(),
    "LEVEL_dialog_title": {"{0}"},
    "time": {"{0}"},
    "Day": {"{0}"},
    "Level": set(),
    "full": set(),
    "level_unlock_man_des": {"{0}"},
    "video_unlock_man_des": {"{0}"},
}

PLACEHOLDER = re.compile(r"\{(\d+)\}")


def parseTable(path, errors):
    """Returns key -> text, the way the game's loader builds it."""
    where = path.name
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        errors.append(f"{where}: starts with a byte order mark")
        raw = raw[3:]
    try:
        content = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        errors.append(f"{where}: not UTF-8 ({e})")
        return {}
    table = {}
    for number, line in enumerate(re.split(r"\r\n|\r|\n", content), 1):
        if line == "":
            continue
        at = f"{where}:{number}"
        pieces = line.split("|")
        if len(pieces) < 2:
            errors.append(f"{at}: no '|' in {line!r}")
            continue
        if len(pieces) > 2:
            errors.append(f"{at}: more than one '|'; the loader drops {'|'.join(pieces[2:])!r}")
        key, text = pieces[0], pieces[1]
        if key == "" or text == "":
            errors.append(f"{at}: empty key or text")
        if key != key.strip() or text != text.strip():
            errors.append(f"{at}: space around the key or the text")
        if key in table:
            errors.append(f"{at}: key {key!r} repeated")
            continue
        table[key] = text.replace("^", "\n")
    return table


def placeholders(text):
    """The set of placeholders in text, or None when its braces do not form a valid format."""
    rest = text.replace("{{", "").replace("}}", "")
    leftover = PLACEHOLDER.sub("", rest)
    if "{" in leftover or "}" in leftover:
        return None
    return {m.group(0) for m in PLACEHOLDER.finditer(rest)}


def sectionNames(resources):
    for name in ("sectionConfig.txt", "sectionConfig.json"):
        path = resources / "LevelConfig" / name
        if path.exists():
            lines = re.split(r"\r\n|\r|\n", path.read_text(encoding="utf-8"))
            return [json.loads(line)["name"] for line in lines if line.strip()]
    return []


def sceneKeys(resources):
    """(file, key) for every LocalizationText in the JSON scene and template data."""

    def walk(node, path):
        if isinstance(node, dict):
            if node.get("type") == "LocalizationText" and isinstance(node.get("key"), str):
                yield path, node["key"]
            for value in node.values():
                yield from walk(value, path)
        elif isinstance(node, list):
            for value in node:
                yield from walk(value, path)

    for path in sorted(resources.rglob("*.json")):
        try:
            data = json.loads(path.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError):
            continue
        yield from walk(data, path.relative_to(resources))


def main():
    if len(sys.argv) > 1:
        resources = pathlib.Path(sys.argv[1])
    else:
        resources = pathlib.Path(__file__).resolve().parent.parent / "resources"
    textDir = resources / "Localization" / "Text"
    errors = []

    tables = {}
    for code in LANGUAGES:
        path = textDir / f"{code}.txt"
        if not path.exists():
            errors.append(f"{code}: no table {path}")
            continue
        tables[code] = parseTable(path, errors)
    for path in sorted(textDir.glob("*.txt")):
        if path.stem not in LANGUAGES:
            errors.append(f"{path.name}: not a language of the game")

    english = tables.get("English", {})
    expected = {}
    for key, text in english.items():
        found = placeholders(text)
        if found is None:
            errors.append(f"English: {key}: stray brace in {text!r}")
            found = set()
        expected[key] = found

    for key, wanted in CODE_KEYS.items():
        if key not in english:
            errors.append(f"English: missing code key {key!r}")
        elif expected[key] != wanted:
            errors.append(f"English: {key}: placeholders {sorted(expected[key])}, code fills {sorted(wanted)}")
    for name in sectionNames(resources):
        if name not in english:
            errors.append(f"English: missing section name {name!r}")
    for where, key in sceneKeys(resources):
        if key not in english:
            errors.append(f"English: missing key {key!r} used in {where}")
    for key, found in expected.items():
        if found - {"{0}"}:
            errors.append(f"English: {key}: only {{0}} is filled, found {sorted(found)}")

    for code, table in tables.items():
        if code == "English":
            continue
        for key in english.keys() - table.keys():
            errors.append(f"{code}: missing key {key!r}")
        for key in table.keys() - english.keys():
            errors.append(f"{code}: extra key {key!r}")
        for key in english.keys() & table.keys():
            found = placeholders(table[key])
            if found is None:
                errors.append(f"{code}: {key}: stray brace in {table[key]!r}")
            elif found != expected[key]:
                errors.append(f"{code}: {key}: placeholders {sorted(found)}, English has {sorted(expected[key])}")

    if errors:
        for error in errors:
            print(error, file=sys.stderr)
        return 1
    print(f"{len(tables)} tables, {len(english)} keys each, ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
