#!/usr/bin/env python3
"""Draws the pictures the program reads at run time and its icon.

    make_pictures.py OUTDIR

writes, without extensions as the program expects them:
  si           Windows icon: orange badge with a Sinhala "si" mark (Sinhala mode)
  en           Windows icon: blue badge with "EN" (English mode)
  admin        Windows icon: grey badge with a padlock (an administrator's
               window has the focus: nothing can be typed there)
  mx           Windows bitmap: the start-up splash banner
  program.ico  the program's own icon, for the resource file

Everything is drawn here with anti-aliased strokes and written byte by byte,
so the build needs nothing but Python.
"""

import math
import os
import struct
import sys

SUPERSAMPLE = 4


class Canvas:
    """RGBA pixels, drawn by coverage with supersampling."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(background) for _ in range(width * height)]

    def blend(self, x, y, color, coverage):
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = color
        alpha = a / 255.0 * min(coverage, 1.0)
        dst = self.pixels[y * self.width + x]
        dst_a = dst[3] / 255.0
        out_a = alpha + dst_a * (1 - alpha)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = round((c * alpha + dst[i] * dst_a * (1 - alpha)) / out_a)
        dst[3] = round(out_a * 255)

    def fill(self, inside, color, box=None):
        """Fills the region where inside(x, y) is true (coordinates in pixels)."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        step = 1.0 / SUPERSAMPLE
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                hits = 0
                for sy in range(SUPERSAMPLE):
                    for sx in range(SUPERSAMPLE):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self.blend(x, y, color, hits / SUPERSAMPLE ** 2)

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        def inside(x, y):
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
        self.fill(inside, color, (x0, y0, x1 + 1, y1 + 1))

    def strokes(self, paths, width, color):
        """Draws polylines (lists of points in pixels) with round ends."""
        segments = [(p[i], p[i + 1]) for p in paths for i in range(len(p) - 1)]
        segments += [(p[0], p[0]) for p in paths if len(p) == 1]
        if not segments:
            return
        half = width / 2.0
        reach = half + 1.5
        step = 1.0 / SUPERSAMPLE
        xs = [c for s in segments for c in (s[0][0], s[1][0])]
        ys = [c for s in segments for c in (s[0][1], s[1][1])]
        for y in range(max(0, int(min(ys) - reach)), min(self.height, int(max(ys) + reach) + 1)):
            for x in range(max(0, int(min(xs) - reach)), min(self.width, int(max(xs) + reach) + 1)):
                # Only the segments near this pixel can cover it.
                near = [s for s in segments
                        if min(s[0][0], s[1][0]) - reach <= x <= max(s[0][0], s[1][0]) + reach
                        and min(s[0][1], s[1][1]) - reach <= y <= max(s[0][1], s[1][1]) + reach]
                if not near:
                    continue
                hits = 0
                for sy in range(SUPERSAMPLE):
                    for sx in range(SUPERSAMPLE):
                        if _near_any(near, x + (sx + 0.5) * step, y + (sy + 0.5) * step, half):
                            hits += 1
                if hits:
                    self.blend(x, y, color, hits / SUPERSAMPLE ** 2)


def _near_any(segments, x, y, half):
    for (ax, ay), (bx, by) in segments:
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        if px * px + py * py <= half * half:
            return True
    return False


def bezier(p0, p1, p2, p3, steps=16):
    points = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        points.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                       u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return points


def arc(cx, cy, r, start_deg, end_deg, steps=24):
    return [(cx + r * math.cos(math.radians(start_deg + (end_deg - start_deg) * i / steps)),
             cy + r * math.sin(math.radians(start_deg + (end_deg - start_deg) * i / steps)))
            for i in range(steps + 1)]


def scaled(paths, x, y, size):
    """Paths drawn in a 0..1 box, placed at x, y with the given size."""
    return [[(x + px * size, y + py * size) for px, py in path] for path in paths]


# Glyphs as strokes in a unit box (y grows downwards). Letters are narrower
# than the box; each entry is (advance, paths).
LETTERS = {
    'E': (0.62, [[(0.52, 0.0), (0.0, 0.0), (0.0, 1.0), (0.52, 1.0)], [(0.0, 0.5), (0.44, 0.5)]]),
    'N': (0.72, [[(0.0, 1.0), (0.0, 0.0), (0.62, 1.0), (0.62, 0.0)]]),
    'T': (0.66, [[(0.0, 0.0), (0.62, 0.0)], [(0.31, 0.0), (0.31, 1.0)]]),
    'i': (0.04, [[(0.0, 0.38), (0.0, 1.0)], [(0.0, 0.1)]]),
    'v': (0.62, [[(0.0, 0.38), (0.27, 1.0), (0.54, 0.38)]]),
    'o': (0.64, [arc(0.27, 0.69, 0.29, 0, 360, 32)]),
    'l': (0.04, [[(0.0, 0.0), (0.0, 1.0)]]),
    'e': (0.64, [[(0.0, 0.69), (0.54, 0.69)] + arc(0.27, 0.69, 0.27, 0, -300, 28)]),
    'n': (0.6, [[(0.0, 1.0), (0.0, 0.38)], [(0.0, 0.62)] + bezier((0.0, 0.62), (0.05, 0.35), (0.5, 0.3), (0.5, 0.6)) + [(0.5, 1.0)]]),
    '2': (0.6, [bezier((0.02, 0.22), (0.1, -0.08), (0.55, -0.05), (0.5, 0.3)) + [(0.0, 1.0), (0.52, 1.0)]]),
    '0': (0.52, [[(0.26 + 0.26 * math.cos(a * math.pi / 16), 0.5 + 0.5 * math.sin(a * math.pi / 16))
                  for a in range(33)]]),
    '1': (0.4, [[(0.0, 0.18), (0.22, 0.0), (0.22, 1.0)]]),
    '.': (0.04, [[(0.0, 0.98)]]),
    ' ': (0.35, []),
}


def text_paths(text, x, y, height):
    paths = []
    for ch in text:
        advance, glyph = LETTERS[ch]
        paths += scaled(glyph, x, y, height)
        x += (advance + 0.18) * height
    return paths, x


def text_width(text, height):
    return sum((LETTERS[ch][0] + 0.18) * height for ch in text) - 0.18 * height


def sinhala_si(x, y, size):
    """A stroke drawing of the syllable "si": the letter sa (a small loop on
    a bar over two bowls, the right one curling in) under the arch of the
    vowel sign i."""
    sign_i = [bezier((0.17, 0.38), (0.08, 0.0), (0.92, -0.04), (0.86, 0.36))]
    bar_and_loop = [[(0.04, 0.57), (0.3, 0.57)], arc(0.22, 0.51, 0.085, 180, 360, 16)]
    left_bowl = [bezier((0.1, 0.57), (0.0, 0.97), (0.45, 1.02), (0.47, 0.68))]
    right_bowl = [bezier((0.47, 0.68), (0.5, 1.02), (0.96, 0.98), (0.9, 0.66))
                  + bezier((0.9, 0.66), (0.88, 0.47), (0.66, 0.46), (0.62, 0.6))[1:]]
    return scaled(sign_i + bar_and_loop + left_bowl + right_bowl, x, y, size)


ORANGE = (236, 112, 20, 255)
BLUE = (30, 96, 200, 255)
WHITE = (255, 255, 255, 255)
DARK = (40, 40, 40, 255)


def badge(size, color):
    c = Canvas(size, size)
    margin = size * 0.04
    c.rounded_rect(margin, margin, size - 1 - margin, size - 1 - margin, size * 0.22, color)
    return c


def si_icon(size):
    c = badge(size, ORANGE)
    c.strokes(sinhala_si(size * 0.12, size * 0.1, size * 0.78), max(1.4, size * 0.085), WHITE)
    return c


def en_icon(size):
    c = badge(size, BLUE)
    height = size * 0.5
    paths, _ = text_paths('EN', (size - text_width('EN', height)) / 2, (size - height) / 2, height)
    c.strokes(paths, max(1.6, size * 0.1), WHITE)
    return c


GREY = (96, 96, 104, 255)


def admin_icon(size):
    """A padlock on grey: unlike either mode's badge in colour and in shape."""
    c = badge(size, GREY)
    stroke = max(1.4, size * 0.09)
    c.strokes([arc(size * 0.5, size * 0.44, size * 0.17, 180, 360)], stroke, WHITE)
    c.strokes([[(size * 0.33, size * 0.44), (size * 0.33, size * 0.5)],
               [(size * 0.67, size * 0.44), (size * 0.67, size * 0.5)]], stroke, WHITE)
    c.rounded_rect(size * 0.24, size * 0.48, size * 0.76, size * 0.86, size * 0.06, WHITE)
    c.rounded_rect(size * 0.46, size * 0.6, size * 0.54, size * 0.74, size * 0.03, GREY)
    return c


def program_icon(size):
    c = badge(size, ORANGE)
    # A key cap with the "si" mark: typing Sinhala.
    c.rounded_rect(size * 0.5, size * 0.5, size * 0.94, size * 0.94, size * 0.08, BLUE)
    c.strokes(sinhala_si(size * 0.06, size * 0.04, size * 0.56), max(1.4, size * 0.08), WHITE)
    height = size * 0.22
    paths, _ = text_paths('T', size * 0.72 - text_width('T', height) / 2, size * 0.61, height)
    c.strokes(paths, max(1.2, size * 0.06), WHITE)
    return c


def splash():
    key = (255, 255, 255, 255)  # bottom-left colour, drawn transparent; edges blend into it
    width, height = 277, 113
    c = Canvas(width, height, key)
    c.rounded_rect(1, 1, width - 2, height - 2, 14, ORANGE)
    c.rounded_rect(5, 5, width - 6, height - 6, 11, (255, 248, 240, 255))
    c.rounded_rect(14, 20, 86, 92, 14, ORANGE)
    c.strokes(sinhala_si(22, 27, 56), 5, WHITE)
    left, right = 100, width - 14
    height_text = 34
    start = left + (right - left - text_width('Tivolen', height_text)) / 2
    paths, end = text_paths('Tivolen', start, 28, height_text)
    c.strokes(paths, 4.5, DARK)
    paths, _ = text_paths('2.01', end - 0.18 * height_text - text_width('2.01', 16), 74, 16)
    c.strokes(paths, 2.4, ORANGE)
    # Flatten onto the key colour: a bitmap has no alpha.
    for p in c.pixels:
        p[3] = 255
    return c


def ico_bytes(canvases):
    """A Windows icon file holding one 32-bit image per canvas."""
    images = []
    for c in canvases:
        w, h = c.width, c.height
        header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        rows = []
        for y in range(h - 1, -1, -1):
            rows.append(b''.join(struct.pack('BBBB', p[2], p[1], p[0], p[3])
                                 for p in c.pixels[y * w:(y + 1) * w]))
        mask_stride = ((w + 31) // 32) * 4
        mask = b''
        for y in range(h - 1, -1, -1):
            row = bytearray(mask_stride)
            for x in range(w):
                if c.pixels[y * w + x][3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(row)
        images.append(header + b''.join(rows) + mask)
    out = struct.pack('<HHH', 0, 1, len(canvases))
    offset = 6 + 16 * len(canvases)
    for c, data in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.width % 256, c.height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


def bmp_bytes(c):
    """A 24-bit Windows bitmap file, rows bottom-up."""
    stride = (c.width * 3 + 3) & ~3
    pixels = b''
    for y in range(c.height - 1, -1, -1):
        row = b''.join(struct.pack('BBB', p[2], p[1], p[0]) for p in c.pixels[y * c.width:(y + 1) * c.width])
        pixels += row + b'\0' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, c.width, c.height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        'si': ico_bytes([si_icon(s) for s in (16, 20, 24, 32, 48)]),
        'en': ico_bytes([en_icon(s) for s in (16, 20, 24, 32, 48)]),
        'admin': ico_bytes([admin_icon(s) for s in (16, 20, 24, 32, 48)]),
        'program.ico': ico_bytes([program_icon(s) for s in (16, 20, 24, 32, 48, 64)]),
        'mx': bmp_bytes(splash()),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
