# Builds the whole asset folder from the sources in assets/src: pictures, puzzles, fonts, sounds and texts.
import argparse
import glob
import hashlib
import json
import os
import shutil
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    import art  # noqa: E402
    import colour  # noqa: E402
    import fonts  # noqa: E402
    import imported  # noqa: E402
    import puzzles  # noqa: E402
    import sounds  # noqa: E402
    from srctext import source_lines  # noqa: E402
    import ui  # noqa: E402
    import webicons  # noqa: E402
except ImportError as missing:
    sys.exit("assetgen: %s; Debian's python3-cairo, python3-pil, python3-numpy, python3-scipy and "
             "python3-cairosvg are needed "
             "(scripts/setup.sh installs them)" % missing)


IMPORT_LIST = "imported.txt"


def load_imported(src, art):
    """Records of the curated list; their answers are found when their pictures are analysed."""
    path = os.path.join(src, IMPORT_LIST)
    if not os.path.exists(path):
        return []
    header, entries = imported.parse_list(path)
    if not entries:
        return []
    if art is None:
        raise puzzles.SourceError("%s lists pictures of %s, but no --art folder was given" % (IMPORT_LIST, header[0]))
    icons, width, height = imported.load_set(header, art, src)
    mends = imported.parse_colours(os.path.join(src, imported.COLOURS_LIST), entries, icons)
    return imported.stubs(entries, icons, (width, height), mends)


def take_places(records):
    """A drawn puzzle with a 'place ID' line takes the catalogue place of drawn puzzle ID, which leaves.

    Saved progress names puzzles by position, so a retired drawing hands its place on instead of leaving a gap."""
    by_id = {p.id: p for p in records}
    takers = {}
    for p in records:
        if p.place is None:
            continue
        old = by_id.get(p.place)
        if old is None or old.place is not None or old.window is not None or p.window is not None:
            raise puzzles.SourceError("%s: place %s names no ordinary drawn puzzle whose place can be taken" %
                                      (p.where, p.place))
        if p.place in takers:
            raise puzzles.SourceError("%s: the place of %s is already taken by %s" % (p.where, p.place, takers[p.place].id))
        takers[p.place] = p
    return [takers.get(p.id, p) for p in records if p.place is None]


def load_puzzles(src, art=None):
    families = colour.Families(os.path.join(src, "colours.txt"))
    records = []
    for path in sorted(glob.glob(os.path.join(src, "puzzles", "*.pz"))):
        with open(path, encoding="utf-8") as f:
            records += puzzles.parse(f.read(), os.path.relpath(path, src))
    records = take_places(records)
    # An imported picture with the id of a drawn puzzle takes its place (and catalogue position); the
    # others follow the drawn ordinary puzzles in list order.
    extra = load_imported(src, art)
    by_id = {p.id: i for i, p in enumerate(records)}
    appended = []
    for p in extra:
        if p.id in by_id:
            old = records[by_id[p.id]]
            if old.window is not None:
                raise puzzles.SourceError("%s: %s is a special puzzle and cannot be replaced" % (p.where, p.id))
            records[by_id[p.id]] = p
            by_id[p.id] = -1
        elif p.id in [q.id for q in appended]:
            raise puzzles.SourceError("%s: puzzle id %s is used twice" % (p.where, p.id))
        else:
            appended.append(p)
    records += appended   # the catalogue writes ordinary puzzles in this order, then the specials
    for p in records:
        if getattr(p, "svg", None) is None:
            puzzles.name_answers(p, families)
    seen, titles = set(), {}
    for p in records:
        if p.id in seen:
            raise puzzles.SourceError("%s: puzzle id %s is used twice" % (p.where, p.id))
        seen.add(p.id)
        if p.title.lower() in titles:
            raise puzzles.SourceError("%s: title %r is already used by %s" %
                                      (p.where, p.title, titles[p.title.lower()]))
        titles[p.title.lower()] = p.id
    return records, families


def load_palette(src):
    out = []
    for _, line in source_lines(os.path.join(src, "decoys.txt")):
        out.append(puzzles.parse_colour(line.split()[0], "decoys.txt"))
    return out


# What a puzzle's pictures depend on besides its own drawing: the generator's code, the colour table (it
# picks an imported picture's answers) and the libraries that encode the files. An imported picture's
# colour mends (what imported-colours.txt makes of its fills) are a field of its own key.
CACHE_CODE = ("assetgen.py", "puzzles.py", "imported.py", "art.py", "colour.py", "srctext.py")
PICTURE_FIELDS = ("id", "pool", "answers", "shapes", "bg", "transform", "window", "svg", "recolour")


def cache_salt(src):
    import PIL
    import cairo
    import numpy
    h = hashlib.sha256()
    here = os.path.dirname(os.path.abspath(__file__))
    for name in CACHE_CODE:
        with open(os.path.join(here, name), "rb") as f:
            h.update(f.read())
    with open(os.path.join(src, "colours.txt"), "rb") as f:
        h.update(f.read())
    h.update(repr((PIL.__version__, numpy.__version__, cairo.version, cairosvg_version())).encode("utf-8"))
    return h.hexdigest()


def cairosvg_version():
    try:
        import cairosvg
        return cairosvg.__version__
    except (ImportError, AttributeError):
        return None


def picture_key(p, salt):
    """A key that changes whenever anything the puzzle's pictures are made from changes (not its title)."""
    fields = [(f, getattr(p, f, None)) for f in PICTURE_FIELDS]
    fields = [(f, sorted(v.items()) if isinstance(v, dict) else v) for f, v in fields]
    return hashlib.sha256((salt + repr(fields)).encode("utf-8")).hexdigest()[:32]


def cached_puzzle(job):
    """render_puzzle through the cache folder: a puzzle whose key is there is copied, not drawn again."""
    p, out, families, cache, key = job
    if cache is None:
        return render_puzzle((p, out, families))
    entry = os.path.join(cache, key)
    try:
        with open(os.path.join(entry, "files.json"), encoding="utf-8") as f:
            meta = json.load(f)
        for rel in meta["files"]:
            os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
            shutil.copyfile(os.path.join(entry, os.path.basename(rel)), os.path.join(out, rel))
        return [os.path.basename(r) for r in meta["files"]], (None if meta["answers"] is None else
                                                               [tuple(a) for a in meta["answers"]])
    except (OSError, ValueError, KeyError):
        pass
    names, answers = render_puzzle((p, out, families))
    files = ["pics/" + n for n in names] + (["gfx/%s.png" % p.id] if p.window is not None else [])
    fresh = entry + ".tmp%d" % os.getpid()
    shutil.rmtree(fresh, ignore_errors=True)
    os.makedirs(fresh)
    for rel in files:
        shutil.copyfile(os.path.join(out, rel), os.path.join(fresh, os.path.basename(rel)))
    with open(os.path.join(fresh, "files.json"), "w", encoding="utf-8") as f:
        json.dump({"files": files, "answers": answers}, f)
    shutil.rmtree(entry, ignore_errors=True)
    try:
        os.rename(fresh, entry)
    except OSError:
        shutil.rmtree(fresh, ignore_errors=True)
    return names, answers


def prune_cache(cache, keys):
    """Removes the entries this run did not use, so the folder holds one generation's pictures."""
    if cache is None or not os.path.isdir(cache):
        return
    for name in os.listdir(cache):
        if name not in keys:
            shutil.rmtree(os.path.join(cache, name), ignore_errors=True)


def render_puzzle(job):
    p, out, families = job
    answers = None
    if getattr(p, "svg", None) is not None:
        labels, table, answers = imported.regions(p, families)
        p.answers = [(rgb, families.name(rgb)) for rgb in answers]
        base, layers = puzzles.render(p, (labels, table))
    else:
        base, layers = puzzles.render(p)
    art.save_jpg(base, os.path.join(out, "pics", p.id + "_base.jpg"), 86)
    names = [p.id + "_base.jpg"]
    for k, layer in enumerate(layers, 1):
        art.save_png(layer, os.path.join(out, "pics", "%s_%d.png" % (p.id, k)))
        names.append("%s_%d.png" % (p.id, k))
    if p.window is not None:
        art.save_png(puzzles.badge(base, layers), os.path.join(out, "gfx", p.id + ".png"))
    return names, answers


def scramble(data, key):
    return bytes(b ^ key[i % len(key)] for i, b in enumerate(data))


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


MANIFEST = ".assetgen-files"


def install(tmp, out):
    """Moves the fresh files into out and removes files an earlier run made that are gone now.

    The folder may also hold files that are not ours (a build system's), so it is never wiped."""
    fresh = []
    for d, _, files in os.walk(tmp):
        for f in files:
            fresh.append(os.path.relpath(os.path.join(d, f), tmp))
    fresh.sort()
    old = []
    if os.path.exists(os.path.join(out, MANIFEST)):
        with open(os.path.join(out, MANIFEST), encoding="utf-8") as f:
            old = [line for line in f.read().split("\n") if line]
    for rel in fresh:
        target = os.path.join(out, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        os.replace(os.path.join(tmp, rel), target)
    for rel in sorted(set(old) - set(fresh)):
        try:
            os.unlink(os.path.join(out, rel))
        except FileNotFoundError:
            pass
    with open(os.path.join(out, MANIFEST), "w", encoding="utf-8") as f:
        f.write("\n".join(fresh) + "\n")
    shutil.rmtree(tmp, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description="Generate the game's asset folder.")
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--oggenc", required=True, help="the bundled Ogg Vorbis encoder")
    ap.add_argument("--key", required=True, help="upload credentials scrambling key, 10 hex digits")
    ap.add_argument("--credentials", help="plain credentials file (two fields split by a backquote)")
    ap.add_argument("--art", help="cache of the outside picture sets (scripts/fetch-art.sh fills it)")
    ap.add_argument("--jobs", type=int, default=0)
    ap.add_argument("--cache", help="folder that keeps each puzzle's pictures between runs, keyed by what they "
                                    "are made from (left out: every picture is drawn afresh)")
    args = ap.parse_args()
    start = time.time()

    key = bytes.fromhex(args.key)
    if len(key) != 5:
        sys.exit("assetgen: the scrambling key must be 5 bytes (10 hex digits)")
    src = os.path.abspath(args.src)
    out = os.path.abspath(args.out)
    try:
        records, families = load_puzzles(src, args.art and os.path.abspath(args.art))
        palette = load_palette(src)
        decoys = {p.id: puzzles.choose_decoys(p, palette) for p in records if getattr(p, "svg", None) is None}
    except puzzles.SourceError as e:
        sys.exit("assetgen: %s" % e)

    # Build into a fresh folder beside the target, then swap it in, so readers never see half a pack.
    tmp = out + ".new"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)

    jobs = args.jobs or min(8, os.cpu_count() or 1)
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        # Imported pictures first: they take longest, and their answers come back from the workers.
        order = sorted(records, key=lambda p: getattr(p, "svg", None) is None)
        cache = args.cache and os.path.abspath(args.cache)
        salt = cache_salt(src) if cache else None
        keys = {p.id: picture_key(p, salt) for p in order} if cache else {}
        if cache:
            os.makedirs(cache, exist_ok=True)
        futures = [(p, pool.submit(cached_puzzle, (p, tmp, families, cache, keys.get(p.id)))) for p in order]
        ui.generate(tmp)
        webicons.generate(tmp)
        fonts.generate(src, tmp)
        sounds.generate(src, tmp, args.oggenc)
        errors = []
        for p, f in futures:
            try:
                _, answers = f.result()
                if answers is not None:
                    p.answers = [(rgb, None) for rgb in answers]
                    puzzles.name_answers(p, families)
                    decoys[p.id] = puzzles.choose_decoys(p, palette)
            except puzzles.SourceError as e:
                errors.append("assetgen: %s" % e)
        if errors:
            sys.exit("\n".join(errors))
        prune_cache(cache, set(keys.values()))

    ordinary = [p for p in records if p.window is None]
    special = [p for p in records if p.window is not None]
    lines = [puzzles.catalogue_line(p, decoys[p.id]) for p in ordinary + special]
    write_bytes(os.path.join(tmp, "pics.txt"), ("\n".join(lines) + "\n").encode("ascii"))
    # The decoys' colour names for the name assist, beside the catalogue so that its format stays as it is.
    named = [p.id + "|" + ",".join(puzzles.decoy_names(p, decoys[p.id])) for p in ordinary + special]
    write_bytes(os.path.join(tmp, puzzles.DECOY_NAMES_FILE), ("\n".join(named) + "\n").encode("ascii"))
    for line in (w for p in ordinary + special for w in puzzles.answer_warnings(p)):
        print("assetgen: warning: %s" % line)

    with open(os.path.join(src, "strings-en.txt"), "rb") as f:
        strings = f.read()
    if b"\r" in strings:
        sys.exit("assetgen: strings-en.txt must use bare line feeds")
    write_bytes(os.path.join(tmp, "strings-en.txt"), strings)

    cred_path = args.credentials or os.path.join(src, "details.txt.in")
    with open(cred_path, "rb") as f:
        plain = f.read().rstrip(b"\n")
    if plain.count(b"`") != 1:
        sys.exit("assetgen: the credentials file must hold two fields split by one backquote")
    write_bytes(os.path.join(tmp, "details.txt"), scramble(plain, key))

    os.makedirs(os.path.join(tmp, "crosspromo"))
    shutil.copyfile(os.path.join(src, "cross_android.txt"), os.path.join(tmp, "crosspromo", "cross_android.txt"))
    for i, name in enumerate(ui.promoted_ids(os.path.join(src, "cross_android.txt"))):
        art.save_jpg(ui.promo_icon(i), os.path.join(tmp, "crosspromo", name + ".jpg"), 90)

    # Licence texts of outside art ship beside the pictures.
    if os.path.isdir(os.path.join(src, "licences")):
        os.makedirs(os.path.join(tmp, "licences"))
        for name in sorted(os.listdir(os.path.join(src, "licences"))):
            shutil.copyfile(os.path.join(src, "licences", name), os.path.join(tmp, "licences", name))

    install(tmp, out)
    print("assetgen: %d puzzles (%d special) in %.1f s" % (len(records), len(special), time.time() - start))


if __name__ == "__main__":
    main()
