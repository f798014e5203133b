#!/usr/bin/env python3
"""Makes the files of the structure benchmark: records.bin, sections.bin and chunks.bin,
each about SIZE bytes, their payloads taken from FILL (the machine's own programs).

    make-files.py FOLDER FILL [SIZE]
"""
import struct
import sys

folder, fill_path = sys.argv[1], sys.argv[2]
size = int(sys.argv[3]) if len(sys.argv) > 3 else 100 << 20
fill = open(fill_path, "rb").read()
at = 0


def take(n):
    global at
    if at + n > len(fill):
        at = 0
    piece = fill[at:at + n]
    at += n
    return piece


def records(out):
    out.write(b"REC1")
    for i in range((size - 4) // 64):
        out.write(struct.pack("<QIBBH", 1_700_000_000_000 + i * 13, i, 1 + i % 3, i & 0xFF, 48) + take(48))


def sections(out):
    count = size // 1024
    table = 8 + count * 16
    entries, bodies, offset = [], [], table
    for i in range(count):
        body = struct.pack("<I", i) + take(32) + take(1024 - 36 - (i % 64))
        entries.append(struct.pack("<QII", offset, len(body), i % 7))
        bodies.append(body)
        offset += len(body)
    out.write(b"SEC1" + struct.pack("<I", count) + b"".join(entries) + b"".join(bodies))


def data_chunk(i):
    values = take(32)
    body = struct.pack(">H", 16) + values + take(440 + i % 32)
    return b"DATA" + struct.pack(">I", len(body)) + body


def list_chunk(items):
    body = b"".join(items)
    return b"LIST" + struct.pack(">I", len(body)) + body


def chunks(out):
    written, i = 0, 0
    while written < size:
        inner = [list_chunk([data_chunk(i + k * 16 + j) for j in range(16)]) for k in range(16)]
        top = list_chunk(inner)
        out.write(top)
        written += len(top)
        i += 256


for name, make in (("records", records), ("sections", sections), ("chunks", chunks)):
    with open(f"{folder}/{name}.bin", "wb") as out:
        make(out)
