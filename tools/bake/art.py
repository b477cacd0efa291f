#!/usr/bin/env python3
"""Bakes art sources to PNG. With no source given, bakes all of them."""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from artwork import ArtError
from artwork.source import Source

REPOSITORY = Path(__file__).resolve().parents[2]


def cache_folder():
    """Where rendered pictures are kept by the hash of their SVG; None if there is to be no cache, or can be none."""
    setting = os.environ.get("DRAVIK_BAKE_CACHE", os.path.expanduser("~/.cache/dravik-bake"))
    if not setting:
        return None
    try:
        os.makedirs(setting, exist_ok=True)
    except OSError:
        return None
    return Path(setting) if os.access(setting, os.W_OK) else None


def write_whole(file, data):
    """No reader, and no bake that runs alongside, ever sees half a file."""
    file.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=file.parent, suffix=".tmp", delete=False) as temporary:
        temporary.write(data)
    os.chmod(temporary.name, 0o644)
    os.replace(temporary.name, file)


def render(picture, cache):
    svg = picture.svg.encode()
    cached = cache / f"{hashlib.sha256(svg).hexdigest()}.png" if cache else None
    if cached and cached.exists():
        return cached.read_bytes()
    result = subprocess.run(["rsvg-convert"], input=svg, capture_output=True, check=False)
    if result.returncode != 0:
        raise ArtError(f"{picture.path}: {result.stderr.decode().strip()}")
    if cached:
        write_whole(cached, result.stdout)
    return result.stdout


def write_picture(picture, out, cache, keep_svg):
    write_whole(out / f"{picture.path}.png", render(picture, cache))
    sidecar = out / f"{picture.path}.json"
    if picture.slice:
        write_whole(sidecar, json.dumps({"slice": picture.slice}).encode())
    else:
        sidecar.unlink(missing_ok=True)
    if keep_svg:
        write_whole(out / f"{picture.path}.svg", picture.svg.encode())


def bake(file, root, out, keep_svg):
    """Writes every picture of one source, and returns the files that they depend on."""
    source = Source(file, root)
    cache = cache_folder()
    with ThreadPoolExecutor(3) as renderers:  # One picture is rendered while the next is expanded.
        for job in [renderers.submit(write_picture, picture, out, cache, keep_svg) for picture in source.pictures()]:
            job.result()
    return list(source.files)


def sources_in(paths, root):
    files = [file for path in paths for file in (sorted(path.rglob("*.svg")) if path.is_dir() else [path])]
    return [file.resolve() for file in files if root / "parts" not in file.resolve().parents]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", nargs="*", type=Path, help="files or folders under the art folder")
    parser.add_argument("--root", type=Path, default=REPOSITORY / "content/art", help="the art folder")
    parser.add_argument("--out", type=Path, default=REPOSITORY / "build/release/baked/art")
    parser.add_argument("--stamp", type=Path, help="touched on success, with its dependencies in STAMP.d")
    parser.add_argument("--svg", action="store_true", help="also write the expanded SVG")
    parser.add_argument("-j", "--jobs", type=int, default=3)
    options = parser.parse_args()
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert is missing: install librsvg2-bin")

    root = options.root.resolve()
    jobs = [(file, root, options.out, options.svg) for file in sources_in(options.sources or [root], root)]
    try:
        if len(jobs) == 1:
            used = [bake(*jobs[0])]
        else:
            import multiprocessing  # Slow to load, and the build bakes one source at a time.
            with multiprocessing.Pool(options.jobs) as pool:
                used = pool.starmap(bake, jobs, chunksize=1)
    except ArtError as error:
        sys.exit(f"error: {error}")

    if options.stamp:
        names = [str(file).replace(" ", "\\ ") for file in [options.stamp, *(file for files in used for file in files)]]
        write_whole(Path(f"{options.stamp}.d"), f"{names[0]}: {' '.join(names[1:])}\n".encode())
        options.stamp.touch()


if __name__ == "__main__":
    main()
