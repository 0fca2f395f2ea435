#!/usr/bin/env python3
"""Writes the game's asset pack under res/: pictures, sprite sheets,
skeletons, sounds, particles, shaders, language files and the shop list.

  tools/make_assets.py [RES_DIR]

Deterministic: the same tools give the same files, so the output is
committed and any file can later be replaced by real art under its name.
Needs Debian's python3-pil and sox (with libsox-fmt-mp3).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "asset_pack"))

import atlases  # noqa: E402
import data_files  # noqa: E402
import effects  # noqa: E402
import lang  # noqa: E402
import sheets  # noqa: E402
import skeletons  # noqa: E402
import sounds  # noqa: E402
import textures  # noqa: E402


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "res")
    static = textures.write_all(root, os.path.join(repo, "server", "data"))
    sheets.write_all(root)
    skeletons.write_all(root)
    effects.write_all(root)
    sounds.write_all(root)
    data_files.write_all(root)
    lang.write_all(root, static)
    # Last: it packs the pictures the steps above wrote.
    atlases.write_all(root)


if __name__ == "__main__":
    main()
