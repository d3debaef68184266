#!/usr/bin/python3
"""Writes the small pictures pixblock-render's journeys need into a folder:
each failure of the loading table, an empty bitmap, a slow page and a quick one."""
import struct
import sys

folder = sys.argv[1]


def write(name, data):
    with open(f"{folder}/{name}", "wb") as f:
        f.write(data)


write("notes.txt", b"text")
write("noextension", b"text")
write("short.bmp", b"BM")
write("bad.bmp", b"This is a text file and not a bitmap.")
# A BITMAPINFOHEADER of 100000 x 1 pixels: wider than any side allowed, so
# the system cannot create it.
info = struct.pack("<IiiHHIIiiII", 40, 100000, 1, 1, 24, 0, 0, 0, 0, 0, 0)
write("wide.bmp", b"BM" + struct.pack("<IHHI", 14 + 40, 0, 0, 14 + 40) + info)
write("empty.bmp", b"")
write("short.ico", b"\0\0")
# One entry whose image lies past the end of the file.
write("bad.ico", struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, 1000, 22))
write("bad.wmf", b"This is a text file and not a metafile.")
write("bad.emf", b"This is a text file and not a metafile either.")
write("bad.jpg", b"This is a text file and not a JPEG.")
write("empty.jpg", b"")


def emf(frame_pixels, records):
    """An EMF on a 96-dpi reference device whose frame is frame_pixels square."""
    hundredths = round(frame_pixels * 2540 / 96)
    body = b"".join(records) + struct.pack("<IIIII", 14, 20, 0, 16, 20)
    total = 88 + len(body)
    header = struct.pack("<II4i4iIIIIHHIIIii", 1, 88, 0, 0, frame_pixels - 1, frame_pixels - 1, 0, 0,
                         hundredths, hundredths, 0x464D4520, 0x10000, total, len(records) + 2, 3, 0, 0, 0, 0,
                         960, 960) + struct.pack("<ii", 254, 254)
    return header + body


def record(kind, *words):
    return struct.pack("<II", kind, 8 + 4 * len(words)) + struct.pack(f"<{len(words)}I", *words)


# An 8000 x 8000 page (under 2^26 pixels) filled over and over: each fill
# covers 64 million pixels, so playing it takes many seconds.
side = 8000
# POLYGON16: rclBounds, the point count, then x and y as 16-bit pairs.
polygon = record(86, 0, 0, side, side, 4, 0, side, side | side << 16, side << 16)
slow = [record(37, 0x80000008)]  # SELECTOBJECT NULL_PEN
for i in range(400):
    # CREATEBRUSHINDIRECT 1 (solid, red or blue), SELECTOBJECT 1, the fill
    slow += [record(39, 1, 0, 0x0000FF if i % 2 else 0xFF0000, 0), record(37, 1), polygon]
write("slow.emf", emf(side, slow))

# A 16 x 16 page filled green once: converts at once, at any size.
square = [record(37, 0x80000008), record(39, 1, 0, 0x00FF00, 0), record(37, 1),
          record(86, 0, 0, 16, 16, 4, 0, 16, 16 | 16 << 16, 16 << 16)]
write("square.emf", emf(16, square))
