#!/usr/bin/env python3
"""Draws Gnomone's icon, a yellow sun with a white ring and eight pointed
rays outlined in black, at 32x32 and 16x16 pixels in the standard 16-colour
palette, and writes each picture as XPM text beside this script.

Run it again only to redraw the icon; the build reads the XPM files."""

import math
from pathlib import Path

YELLOW, WHITE, BLACK, NONE = "y", "w", "k", " "
COLOURS = {YELLOW: "#FFFF00", WHITE: "#FFFFFF", BLACK: "#000000", NONE: "None"}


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


if __name__ == "__main__":
    here = Path(__file__).parent
    write_xpm(here / "gnomone-32.xpm", "gnomone_32_xpm", draw(32, 5.0, 7.0, 7.5, 16.0, 3.2))
    write_xpm(here / "gnomone-16.xpm", "gnomone_16_xpm", draw(16, 2.2, 3.4, 3.6, 8.2, 1.9))
