#!/usr/bin/env python3
"""Writes the large inputs the measuring scripts run on, the same in every run.

usage: big_text.py mixed FILE   about 100 MB of mixed Russian and Latin lines, code page 1251, CR LF
       big_text.py prose FILE   the same of Russian prose: its quotes, dashes, ellipses and
                                numero signs among the words, as typeset text has them
       big_text.py short FILE   100 MB of the shortest lines: "ab" CR LF
SIZE_MB in the environment asks for that many megabytes instead of 100.
"""
import os
import random
import sys

SIZE = int(os.environ.get("SIZE_MB", "100")) * 1024 * 1024
kind, path = sys.argv[1], sys.argv[2]
if kind == "short":
    data = b"ab\r\n" * (SIZE // 4)
else:
    random.seed(7)
    text = "Совершенно секретно Мой текст шифр книга ёлка Это Zolvar picket fence 2026 No. FOX Привет!"
    if kind == "prose":
        text = ("Совершенно секретно, — сказал он. «Мой текст» шифр; книга… ёлка Это №7 "
                "Zolvar: «picket fence» 2026 — год! Привет, друг…")
    words = [w.encode("cp1251") for w in text.split()]
    out = bytearray()
    while len(out) < SIZE:
        out += b" ".join(random.choice(words) for _ in range(random.randint(5, 14))) + b"\r\n"
    data = bytes(out)
with open(path, "wb") as f:
    f.write(data)
