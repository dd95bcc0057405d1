#!/usr/bin/env python3
"""Whether two static libraries (ar archives of COFF objects, as the Windows
builds make them) hold the same members byte for byte, but for each
object's COFF time stamp.

nasm stamps the win64 objects it writes with the time (dav1d's assembly);
the linker does not carry that stamp into a program, so two builds of the
same sources link the same ffmpeg.exe. Everything else must match: the
members' names and order, the symbol table, every other byte.

    tools/same-archive.py <a.a> <b.a>     exit 0 when the same
"""
import sys


def members(path):
    data = open(path, "rb").read()
    if data[:8] != b"!<arch>\n":
        sys.exit("%s: not an ar archive" % path)
    pos, out = 8, []
    while pos < len(data):
        header = data[pos:pos + 60]
        size = int(header[48:58])
        body = bytearray(data[pos + 60:pos + 60 + size])
        # An AMD64 COFF object: machine 0x8664, then the section count and
        # the time stamp (bytes 4 to 7).
        if len(body) >= 20 and body[:2] == b"\x64\x86":
            body[4:8] = b"\0\0\0\0"
        out.append((header[:16], bytes(body)))
        pos += 60 + size + (size & 1)
    return out


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    a, b = members(sys.argv[1]), members(sys.argv[2])
    if a != b:
        names = [n.decode(errors="replace").strip() for (n, x), (m, y) in zip(a, b) if n != m or x != y]
        print("%s and %s differ in %s" % (sys.argv[1], sys.argv[2], ", ".join(names) or "their members"),
              file=sys.stderr)
        sys.exit(1)
