#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

"""Draws Gnomone's icon, a yellow sun with a white ring and eight pointed
rays outlined in black, at 16, 24, 32 and 48 pixels, each drawn for its own
size, in the standard 16-colour palette, and writes every form the program
needs beside this script: the pictures as XPM text (the window's icon, which
Windows at 150 % asks for at 24 and 48 pixels), as PNG files for the desktop,
also at 64 and 128 pixels by repeating each pixel of the 32-pixel picture,
and together as a 4-bit Windows icon; and for the web page the 32-pixel
picture enlarged to 192 and 512 pixels, and once more on a sky of its own
for a phone to cut to its own shape.

Run it again only to redraw the icon; the build reads the files it wrote, and
a test checks that they still hold the same pixels."""

import math
import struct
import zlib
from pathlib import Path

YELLOW, WHITE, BLACK, NONE = "y", "w", "k", " "
COLOURS = {YELLOW: "#FFFF00", WHITE: "#FFFFFF", BLACK: "#000000", NONE: "None"}

# The standard 16-colour palette, in the order Windows numbers it.
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]


def in_ray(x, y, angle, inner, outer, half_base):
    along = x * math.cos(angle) + y * math.sin(angle)
    across = -x * math.sin(angle) + y * math.cos(angle)
    if not inner <= along <= outer:
        return False
    return abs(across) <= half_base * (outer - along) / (outer - inner)


def draw(size, disc, ring, ray_inner, ray_outer, half_base):
    centre = (size - 1) / 2
    fill = [[NONE] * size for _ in range(size)]
    for row in range(size):
        for col in range(size):
            x, y = col - centre, row - centre
            r = math.hypot(x, y)
            if r <= disc:
                fill[row][col] = YELLOW
            elif r <= ring:
                fill[row][col] = WHITE
            elif r > ring + 1 and any(
                in_ray(x, y, k * math.pi / 4, ray_inner, ray_outer, half_base) for k in range(8)
            ):
                fill[row][col] = YELLOW
    # Outline: every empty pixel that touches a filled one, which also draws
    # the line between the ring and the rays.
    picture = [row[:] for row in fill]
    for row in range(size):
        for col in range(size):
            if fill[row][col] != NONE:
                continue
            neighbours = [
                fill[r][c]
                for r in range(max(row - 1, 0), min(row + 2, size))
                for c in range(max(col - 1, 0), min(col + 2, size))
            ]
            if any(n != NONE for n in neighbours):
                picture[row][col] = BLACK
    return ["".join(row) for row in picture]


def write_xpm(path, name, rows):
    size = len(rows)
    lines = [
        "/* XPM */",
        f"static const char* const {name}[] = {{",
        f'"{size} {size} {len(COLOURS)} 1",',
    ]
    lines += [f'"{key} c {value}",' for key, value in COLOURS.items()]
    lines += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', "};", ""]
    path.write_text("\n".join(lines))


def rgb(key):
    return int(COLOURS[key][1:], 16)


def enlarged(rows, times):
    return ["".join(c * times for c in row) for row in rows for _ in range(times)]


def write_png(path, rows, ground=None):
    size = len(rows)
    empty = b"\0\0\0\0" if ground is None else ground.to_bytes(3, "big") + b"\xff"
    raw = b"".join(
        b"\0" + b"".join(empty if c == NONE else rgb(c).to_bytes(3, "big") + b"\xff" for c in row)
        for row in rows
    )

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def centred(rows, size):
    margin = (size - len(rows)) // 2
    blank = NONE * size
    return [blank] * margin + [NONE * margin + row + NONE * margin for row in rows] + [blank] * margin


# A phone may cut a maskable icon to a circle 80 % of its width across, so the
# sun, rays and all, keeps within it, on an opaque sky.
MASKABLE_SKY = 0x87CEEB


def ico_image(rows):
    size = len(rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
    colour_rows, mask_rows = [], []
    for row in reversed(rows):  # bottom-up
        indices = [0 if c == NONE else PALETTE.index(rgb(c)) for c in row]
        colours = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        mask_bits = "".join("1" if c == NONE else "0" for c in row)
        mask = int(mask_bits, 2).to_bytes(size // 8, "big")
        colour_rows.append(colours.ljust((len(colours) + 3) // 4 * 4, b"\0"))
        mask_rows.append(mask.ljust((len(mask) + 3) // 4 * 4, b"\0"))
    return info + palette + b"".join(colour_rows) + b"".join(mask_rows)


def write_ico(path, pictures):
    images = [ico_image(rows) for rows in pictures]
    offset = 6 + 16 * len(images)
    entries = b""
    for rows, image in zip(pictures, images):
        entries += struct.pack("<BBBBHHII", len(rows), len(rows), 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    path.write_bytes(struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images))


if __name__ == "__main__":
    here = Path(__file__).parent
    pictures = {
        16: draw(16, 2.2, 3.4, 3.6, 8.2, 1.9),
        24: draw(24, 3.75, 5.25, 5.6, 12.0, 2.4),
        32: draw(32, 5.0, 7.0, 7.5, 16.0, 3.2),
        48: draw(48, 7.5, 10.5, 11.25, 24.0, 4.0),
    }
    for size, rows in pictures.items():
        write_xpm(here / f"gnomone-{size}.xpm", f"gnomone_{size}_xpm", rows)
        write_png(here / f"gnomone-{size}.png", rows)
    large = pictures[32]
    write_png(here / "gnomone-64.png", enlarged(large, 2))
    write_png(here / "gnomone-128.png", enlarged(large, 4))
    write_ico(here / "gnomone.ico", [pictures[size] for size in (48, 32, 24, 16)])
    write_png(here / "gnomone-192.png", enlarged(large, 6))
    write_png(here / "gnomone-512.png", enlarged(large, 16))
    write_png(here / "gnomone-maskable-512.png", centred(enlarged(large, 10), 512), MASKABLE_SKY)
