#!/usr/bin/env python3
"""Draws the application pictures of the image document selectors, pixel by pixel.

    ZELRbaOpenFromDB.png       20 x 20  the open button: a database drum with an arrow out
    I_RmaDisconnect.png        15 x 15  the reset button: a link cut in two
    I_BrokenDocumentLink.bmp   20 x 20  a page whose link is broken (red zigzag)
    Format_not_supported.ppm   40 x 40  a picture crossed out; turned into the JPEG
                                        Format_not_supported.jpg by the caller

Usage: draw_selector_pictures.py OUTPUT_FOLDER
Only the standard library: PNG through zlib, BMP and PPM written by hand.
"""
import struct
import sys
import zlib
from pathlib import Path


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]  # row 0 at the top

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for dy in range(width):
                for dx in range(width):
                    self.set(x + dx, y + dy, c)

    def ellipse(self, cx, cy, rx, ry, c, filled=True):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if (filled and d <= 1.0) or (not filled and 0.7 <= d <= 1.15):
                    self.set(x, y, c)


def write_png(path, canvas):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in canvas.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def write_bmp(path, canvas):
    stride = (canvas.w * 3 + 3) & ~3
    rows = []
    for row in reversed(canvas.px):  # BMP rows run upwards
        line = b"".join(bytes((p[2], p[1], p[0])) for p in row)
        rows.append(line + b"\0" * (stride - len(line)))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    path.write_bytes(b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54) + info + data)


def write_ppm(path, canvas):
    data = b"".join(bytes(v for p in row for v in p[:3]) for row in canvas.px)
    path.write_bytes(b"P6\n%d %d\n255\n" % (canvas.w, canvas.h) + data)


def open_from_db():
    c = Canvas(20, 20)
    body, rim, dark = (96, 128, 176, 255), (160, 188, 224, 255), (48, 64, 96, 255)
    c.rect(2, 5, 13, 16, body)
    c.ellipse(7.5, 16, 6, 2.2, body)
    c.ellipse(7.5, 5, 6, 2.2, rim)
    c.ellipse(7.5, 5, 6, 2.2, dark, filled=False)
    for y in (9, 13):
        c.line(2, y, 13, y, dark)
    c.line(2, 5, 2, 16, dark)
    c.line(13, 5, 13, 16, dark)
    green = (40, 150, 60, 255)
    c.line(11, 12, 18, 12, green, 2)
    for i in range(4):
        c.line(18 - i, 12 - i, 18 - i, 13 + i, green)
    return c


def disconnect():
    c = Canvas(15, 15)
    grey, red = (90, 90, 90, 255), (200, 30, 30, 255)
    c.frame(0, 5, 5, 9, grey)
    c.frame(9, 5, 14, 9, grey)
    c.line(4, 7, 5, 7, grey)
    c.line(9, 7, 10, 7, grey)
    c.line(7, 2, 7, 4, red)
    c.line(7, 10, 7, 12, red)
    c.line(5, 2, 6, 4, red)
    c.line(9, 2, 8, 4, red)
    return c


def broken_link():
    c = Canvas(20, 20, (212, 208, 200, 255))
    paper, edge, red = (255, 255, 255, 255), (80, 80, 80, 255), (210, 20, 20, 255)
    c.rect(3, 1, 16, 18, paper)
    c.frame(3, 1, 16, 18, edge)
    c.line(12, 1, 16, 5, edge)
    c.rect(13, 1, 16, 3, (212, 208, 200, 255))
    c.line(12, 1, 12, 5, edge)
    c.line(12, 5, 16, 5, edge)
    for y in (8, 11, 14):
        c.line(5, y, 10, y, (150, 150, 150, 255))
    c.line(9, 6, 13, 10, red, 2)
    c.line(13, 10, 8, 12, red, 2)
    c.line(8, 12, 12, 17, red, 2)
    return c


def format_not_supported():
    c = Canvas(40, 40, (235, 235, 235, 255))
    c.rect(6, 10, 33, 29, (120, 160, 210, 255))
    c.rect(6, 22, 33, 29, (90, 150, 80, 255))
    c.ellipse(26, 15, 3, 3, (250, 220, 80, 255))
    red = (200, 20, 20, 255)
    c.ellipse(19.5, 19.5, 17, 17, red, filled=False)
    c.line(8, 8, 31, 31, red, 3)
    return c


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write_png(out / "ZELRbaOpenFromDB.png", open_from_db())
    write_png(out / "I_RmaDisconnect.png", disconnect())
    write_bmp(out / "I_BrokenDocumentLink.bmp", broken_link())
    write_ppm(out / "Format_not_supported.ppm", format_not_supported())


if __name__ == "__main__":
    main()
