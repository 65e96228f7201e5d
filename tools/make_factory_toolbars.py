#!/usr/bin/env python3
"""Writes resources/Init/MZ_Init.tba, the factory toolbar-button file: for each toolbar position p
(0 top, 1 left, 2 right, 3 bottom) the little-endian int32 (p + 1) * 10000, the image numbers of its
buttons (-1 a spacer), then (p + 1) * 10000 + 1. Image numbers are those of the command table in
src/shell/Mireza_Commands.cpp."""
import pathlib
import struct

TOOLBARS = [
    # top: new, open, view, save several, close all, select all, erase clipboard, window list,
    # previous and next window, common and window options, shortcut keys, work-file panel
    [0, 1, -1, 9, 15, 16, -1, 19, 29, -1, 51, 53, 52, -1, 31, 32, 50, -1, 18],
    # left: the divide commands
    [64, 65, 66, 73, -1, 80, 81, -1, 82, 83],
    # right: selection ends and the saved caret position
    [24, 25, 26, 27],
    # bottom: instances, their arrangement, temporary maximum and dropped files
    [84, 87, 86, -1, 91, 94, -1, 101, 113],
]

def main():
    out = bytearray()
    for pos, images in enumerate(TOOLBARS):
        for v in [(pos + 1) * 10000, *images, (pos + 1) * 10000 + 1]:
            out += struct.pack("<i", v)
    target = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Init" / "MZ_Init.tba"
    target.write_bytes(bytes(out))

if __name__ == "__main__":
    main()
