#!/usr/bin/env python3
"""Draws Zolvar's pictures: the six pictures of the start window (the icon is
icons/zolvar.svg, rendered by icons/make_icons.sh).
Plain Python, no libraries: simple shapes written straight into PNG files."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 255)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.dot(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c)

    def frame(self, x0, y0, x1, y1, c, width=2):
        self.rect(x0, y0, x1, y0 + width, c)
        self.rect(x0, y1 - width, x1, y1, c)
        self.rect(x0, y0, x0 + width, y1, c)
        self.rect(x1 - width, y0, x1, y1, c)

    def save(self, path):
        raw = b''.join(b'\x00' + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(tag, data):
            return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data))

        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(png)


GREEN = (100, 190, 150, 255)
GOLD = (230, 190, 80, 255)
RED = (200, 70, 60, 255)
BLUE = (80, 130, 220, 255)
WHITE = (235, 235, 235, 255)
GREY = (120, 120, 120, 255)


def fence():
    c = Canvas(57, 57)
    for i in range(5):
        x = 6 + i * 10
        c.rect(x, 14, x + 6, 50, GOLD)
        for d in range(4):
            c.rect(x + d, 14 - (3 - d) - 1, x + 6 - d, 14 - (3 - d), GOLD)
    c.rect(2, 22, 55, 26, (170, 130, 50, 255))
    c.rect(2, 38, 55, 42, (170, 130, 50, 255))
    return c


def triplet():
    c = Canvas(57, 57)
    for i, col in enumerate((GREEN, BLUE, RED)):
        x = 5 + i * 17
        c.frame(x, 18, x + 14, 40, col)
        c.rect(x + 4, 26, x + 10, 32, col)
    c.line(8, 48, 49, 48, WHITE, 2)
    return c


def square():
    c = Canvas(57, 57)
    c.frame(6, 6, 51, 51, WHITE)
    for k in range(1, 5):
        c.rect(6 + k * 9, 6, 7 + k * 9, 51, GREY)
        c.rect(6, 6 + k * 9, 51, 7 + k * 9, GREY)
    c.rect(25, 25, 33, 33, RED)
    return c


def shift():
    c = Canvas(57, 57)
    c.line(8, 20, 46, 20, GREEN, 4)
    c.line(46, 20, 38, 12, GREEN, 4)
    c.line(46, 20, 38, 28, GREEN, 4)
    c.line(49, 38, 11, 38, BLUE, 4)
    c.line(11, 38, 19, 30, BLUE, 4)
    c.line(11, 38, 19, 46, BLUE, 4)
    return c


def calendar():
    c = Canvas(57, 57)
    c.rect(8, 12, 49, 50, WHITE)
    c.rect(8, 12, 49, 21, RED)
    c.rect(16, 7, 19, 16, GREY)
    c.rect(38, 7, 41, 16, GREY)
    for r in range(3):
        for k in range(4):
            c.rect(12 + k * 9, 25 + r * 8, 18 + k * 9, 30 + r * 8, BLUE if (r, k) != (1, 2) else RED)
    return c


def book():
    c = Canvas(57, 57)
    c.rect(6, 12, 28, 48, (150, 60, 50, 255))
    c.rect(29, 12, 51, 48, (150, 60, 50, 255))
    c.rect(9, 15, 27, 45, WHITE)
    c.rect(30, 15, 48, 45, WHITE)
    for k in range(5):
        c.rect(12, 19 + k * 5, 25, 20 + k * 5, GREY)
        c.rect(32, 19 + k * 5, 46, 20 + k * 5, GREY)
    c.rect(27, 12, 30, 48, GOLD)
    return c


if __name__ == '__main__':
    pictures = [fence, triplet, square, shift, calendar, book]
    for n, draw in enumerate(pictures, 1):
        draw().save(os.path.join(HERE, 'pictures', 'image%d.png' % n))
