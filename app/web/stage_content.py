#!/usr/bin/env python3
"""Stages the content the web page downloads, in two parts: what the intro's first frame needs
(the first scenes, their pictures, sounds and animations), packed by Emscripten into moffles.data,
and the rest of the house, fetched after that frame (rest.data, written into the game's files by
app/web/WebGame.cpp).

    stage_content.py CONTENT FIRST_DIR REST_FILE [--font TTF OUT_TTF]
    stage_content.py --pick CONTENT DIR          the files kept, as they are (for the checks)
    stage_content.py --pick-first CONTENT DIR    only the first part, as it is

A picture or a sound goes only when something names it: a scene, a template, an animation, a
sound recipe, the settings or a text in the code. Sprites and clips are only ever named whole in
those (the code composes no picture's name), so a file no one names is one the game never reads:
a preview for the art's own checking, an unused variant. The rest of the content (scenes,
animations, recipes) goes whole.

FIRST_DIR is kept in step (a file changes only when its contents do, and FIRST_DIR/.stamp is
touched then, so the package is made again only when needed); REST_FILE likewise.
"""
import filecmp
import json
import os
import re
import shutil
import struct
import sys
import wave

FIRST_SCENES = ["scenes/Init.json", "scenes/Intro.json", "settings.json"]
CODE_DIRS = ["game", "app", "platform"]


def content_files(src):
    out = set()
    for d, dirs, names in os.walk(src):
        dirs[:] = [x for x in dirs if x not in ("source", "__pycache__")]
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), src).replace(os.sep, "/")
            if not rel.endswith((".md", ".py")):
                out.add(rel)
    return out


def json_strings(value, out):
    if isinstance(value, str):
        out.add(value)
    elif isinstance(value, list):
        for v in value:
            json_strings(v, out)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.add(k)
            json_strings(v, out)
    return out


def strings_of(src, rel):
    with open(os.path.join(src, rel), encoding="utf-8") as f:
        return json_strings(json.load(f), set())


CODE_TEXT = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def code_strings(repo):
    out = set()
    for top in CODE_DIRS:
        for d, _, names in os.walk(os.path.join(repo, top)):
            for n in names:
                if n.endswith((".cpp", ".h")):
                    with open(os.path.join(d, n), encoding="utf-8", errors="replace") as f:
                        out.update(m.group(1) for m in CODE_TEXT.finditer(f.read()))
    return out


def named_file(name, files):
    """The content files a text may name: a picture, a sound, an animation or a template."""
    return [rel for rel in ("art/%s.svg" % name, "audio/%s.json" % name, "audio/%s.wav" % name,
                            "animations/%s.json" % name, "scenes/templates/%s.json" % name)
            if rel in files]


def kept_files(src, repo):
    files = content_files(src)
    names = code_strings(repo)
    for rel in files:
        if rel.endswith(".json"):
            names |= strings_of(src, rel)
    named = {rel for n in names for rel in named_file(n, files)}
    return {rel for rel in files
            if rel in named or not (rel.startswith("art/") or rel.startswith("audio/"))}


def first_part(src, files):
    """What the first scenes need, following the names in them, their templates and animations."""
    todo = [rel for rel in FIRST_SCENES if rel in files]
    seen = set(todo)
    while todo:
        rel = todo.pop()
        if not rel.endswith(".json") or rel.startswith("audio/"):
            continue
        for name in strings_of(src, rel):
            for found in named_file(name, files):
                if found not in seen:
                    seen.add(found)
                    todo.append(found)
    return seen


# Pictures drawn again in another colour (a wall band in each of the six paints) differ from
# their first picture in colour codes alone: only the first is sent, the others as the colours
# that change, and the game paints them again from it (app/web/WebGame.cpp). Exact: the rest must
# match to the byte and each colour must map to one colour only.
HEXCODE = re.compile(rb"#[0-9A-Fa-f]{6}(?![0-9A-Za-z])")


def recoloured(src, files):
    groups = {}
    for rel in sorted(files):
        if rel.startswith("art/") and rel.endswith(".svg"):
            stem = re.sub(r"_[a-z]+$", "", os.path.basename(rel)[:-4])
            groups.setdefault((os.path.dirname(rel), stem), []).append(rel)
    table = []
    for members in groups.values():
        if len(members) < 2:
            continue
        base = open(os.path.join(src, members[0]), "rb").read()
        base_text, base_codes = HEXCODE.split(base), HEXCODE.findall(base)
        for rel in members[1:]:
            data = open(os.path.join(src, rel), "rb").read()
            if HEXCODE.split(data) != base_text:
                continue
            pairs = {}
            if any(pairs.setdefault(a, b) != b for a, b in zip(base_codes, HEXCODE.findall(data))):
                continue
            table.append({"picture": rel[len("art/"):], "from": members[0][len("art/"):],
                          "colours": sorted([a.decode(), b.decode()] for a, b in pairs.items() if a != b)})
    return sorted(table, key=lambda e: e["picture"])


# Recorded sounds (the telephone's greetings) go as 4-bit IMA ADPCM, a quarter of their 16-bit
# samples, which the game decodes as it loads them (app/web/WebGame.cpp): "MIMA", the rate and
# the number of samples (little-endian 32 bits each), then two samples a byte, the first low.
IMA_STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
             73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408,
             449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
             2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630,
             9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
IMA_INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]


def ima_encode(samples):
    predicted, index, out, nibbles = 0, 0, bytearray(), []
    for x in samples:
        step = IMA_STEPS[index]
        diff, code = x - predicted, 0
        if diff < 0:
            code, diff = 8, -diff
        delta = step >> 3
        for bit, part in ((4, step), (2, step >> 1), (1, step >> 2)):
            if diff >= part:
                code |= bit
                diff -= part
                delta += part
        predicted = max(-32768, min(32767, predicted - delta if code & 8 else predicted + delta))
        index = max(0, min(88, index + IMA_INDEX[code & 7]))
        nibbles.append(code)
    if len(nibbles) % 2:
        nibbles.append(0)
    for i in range(0, len(nibbles), 2):
        out.append(nibbles[i] | (nibbles[i + 1] << 4))
    return out


def ima_file(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            return None
        rate, frames = w.getframerate(), w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return b"MIMA" + struct.pack("<II", rate, len(samples)) + ima_encode(samples)


def recipe_seconds(recipe):
    """How long a sound recipe lasts, near enough to tell a tune from a touch's sound: its length,
    or its longest layer (a tune's beats at its tempo)."""
    if not isinstance(recipe, dict):
        return 0
    length = recipe.get("length")
    if isinstance(length, (int, float)) and length > 0:
        return float(length)
    seconds = 0.0
    for layer in recipe.get("layers") or []:
        if not isinstance(layer, dict):
            continue
        num = lambda key, otherwise: layer[key] if isinstance(layer.get(key), (int, float)) else otherwise
        took = num("duration", 0)
        if isinstance(layer.get("notes"), list):
            beats = sum(n[1] for n in layer["notes"] if isinstance(n, list) and len(n) >= 2
                        and isinstance(n[1], (int, float)))
            took = beats * 60.0 / max(1, num("tempo", 120)) * max(1, num("repeat", 1))
        seconds = max(seconds, num("delay", 0) + took)
    return seconds


def sync_folder(dst, wanted):
    """Makes dst hold exactly `wanted` (relative name -> bytes); touches dst/.stamp on a change."""
    changed = False
    for rel, data in wanted.items():
        b = os.path.join(dst, rel)
        if not os.path.exists(b) or open(b, "rb").read() != data:
            os.makedirs(os.path.dirname(b), exist_ok=True)
            open(b, "wb").write(data)
            changed = True
    for d, _, names in os.walk(dst, topdown=False):
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), dst).replace(os.sep, "/")
            if rel != ".stamp" and rel not in wanted:
                os.remove(os.path.join(d, n))
                changed = True
        if d != dst and not os.listdir(d):
            os.rmdir(d)
    stamp = os.path.join(dst, ".stamp")
    if changed or not os.path.exists(stamp):
        open(stamp, "w").close()


def rest_package(files):
    """"MOFR", the number of files, then each file's name (16-bit length, UTF-8) and size (32
    bits), all little-endian, then the files' bytes in the same order."""
    names = sorted(files)
    head = [b"MOFR", struct.pack("<I", len(names))]
    for rel in names:
        n = rel.encode()
        head.append(struct.pack("<H", len(n)) + n + struct.pack("<I", len(files[rel])))
    return b"".join(head + [files[rel] for rel in names])


def subset_font(src, dst):
    """The font with the Latin letters, digits and signs alone: the game writes digits and a few
    words of English (the parents' gate), and the whole font is a quarter of the download."""
    from fontTools import subset
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(src, options)
    s = subset.Subsetter(options)
    s.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)))
    s.subset(font)
    tmp = dst + ".new"
    subset.save_font(font, tmp, options)
    if os.path.exists(dst) and filecmp.cmp(tmp, dst, shallow=False):
        os.remove(tmp)
    else:
        os.replace(tmp, dst)


def copy_files(src, dst, files):
    shutil.rmtree(dst, ignore_errors=True)
    for rel in files:
        os.makedirs(os.path.dirname(os.path.join(dst, rel)), exist_ok=True)
        shutil.copyfile(os.path.join(src, rel), os.path.join(dst, rel))


def main(argv):
    if argv and argv[0] in ("--pick", "--pick-first"):
        src, dst = argv[1], argv[2]
        files = kept_files(src, os.path.dirname(os.path.abspath(src)))
        copy_files(src, dst, first_part(src, files) if argv[0] == "--pick-first" else files)
        return
    src, first_dir, rest_file = argv[0], argv[1], argv[2]
    if len(argv) >= 6 and argv[3] == "--font":
        subset_font(argv[4], argv[5])
    files = kept_files(src, os.path.dirname(os.path.abspath(src)))
    first = first_part(src, files)
    table = recoloured(src, files)
    out_first, out_rest = {}, {}

    def put(rel, data, needed_first):
        (out_first if needed_first else out_rest)[rel] = data

    painted = {"art/" + e["picture"] for e in table}
    # The first scenes' pictures painted from another are painted as the game starts: their first
    # picture comes first too.
    first_bases = {"art/" + e["from"] for e in table if "art/" + e["picture"] in first}
    for rel in sorted(files - painted):
        path = os.path.join(src, rel)
        needed_first = rel in first or rel in first_bases
        if rel.startswith("audio/") and rel.endswith(".wav"):
            data = ima_file(path)
            if data is not None:
                put(rel[:-4] + ".ima", data, needed_first)
                continue
        put(rel, open(path, "rb").read(), needed_first)
    out_first["art/recoloured.json"] = json.dumps({"pictures": table}, separators=(",", ":")).encode()
    # The sounds that last a while (a tune), by name with their seconds: the game makes sounds as
    # they are first played, and a tune not made yet waits for its turn instead of holding a frame.
    long_sounds = {}
    for rel in sorted(files):
        if rel.startswith("audio/") and rel.endswith(".json"):
            with open(os.path.join(src, rel), encoding="utf-8") as f:
                seconds = recipe_seconds(json.load(f))
            if seconds >= 1:
                long_sounds[rel[len("audio/"):-len(".json")]] = round(seconds, 2)
    out_first["audio/long_sounds.json"] = json.dumps(long_sounds, separators=(",", ":"), sort_keys=True).encode()
    sync_folder(first_dir, out_first)
    rest = rest_package(out_rest)
    if not os.path.exists(rest_file) or open(rest_file, "rb").read() != rest:
        open(rest_file, "wb").write(rest)


if __name__ == "__main__":
    main(sys.argv[1:])
