#!/usr/bin/env python3
"""Whether two Windows programs (PE files) are the same byte for byte, but
for the link time in their COFF header and the file's checksum, which
covers that time.

GNU ld writes the time of the link into a program's COFF header unless told
not to (--no-insert-timestamp); ffmpeg's build links ffmpeg.exe and
ffprobe.exe with its own flags, so two builds of the same sources differ in
the time stamp and the checksum and nowhere else. Everything else must
match.

    tools/same-pe.py <a.exe> <b.exe>     exit 0 when the same
"""
import struct
import sys


def unstamped(path):
    data = bytearray(open(path, "rb").read())
    if data[:2] != b"MZ" or len(data) < 0x40:
        sys.exit("%s: not a Windows program" % path)
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0" or len(data) < pe + 24:
        sys.exit("%s: no PE header" % path)
    # The COFF header after the signature: machine, section count, then the
    # time stamp.
    data[pe + 8:pe + 12] = b"\0\0\0\0"
    # The optional header follows the 20-byte COFF header; its CheckSum is at
    # the same place in PE32 and PE32+.
    if len(data) < pe + 24 + 68:
        sys.exit("%s: no optional header" % path)
    data[pe + 24 + 64:pe + 24 + 68] = b"\0\0\0\0"
    return bytes(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    a, b = unstamped(sys.argv[1]), unstamped(sys.argv[2])
    if a == b:
        return 0
    if len(a) != len(b):
        print("%s: %d bytes, %s: %d bytes" % (sys.argv[1], len(a), sys.argv[2], len(b)))
    else:
        first = next(i for i in range(len(a)) if a[i] != b[i])
        count = sum(1 for i in range(len(a)) if a[i] != b[i])
        print("%d bytes differ beyond the link time, the first at offset %d" % (count, first))
    return 1


if __name__ == "__main__":
    sys.exit(main())
