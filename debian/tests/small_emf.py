"""An EMF file made here: one red rectangle, without an outline, on a
frame of 40 x 30 mm, so where every pixel of its thumbnail lands is known
without any player. The reference device has 10 pixels a millimetre, so
the frame is 400 x 300 of its pixels and the rectangle covers
[100, 300) x [75, 225) of them: the middle half of each side.
"""

import struct

EMR_HEADER = 1
EMR_EOF = 14
EMR_SELECTOBJECT = 37
EMR_CREATEBRUSHINDIRECT = 39
EMR_RECTANGLE = 43
BS_SOLID = 0
NULL_PEN = 0x80000008  # stock object, by the high bit
ENHMETA_SIGNATURE = 0x464D4520

FRAME_MM = (40, 30)
PIXELS_A_MM = 10
RECTANGLE = (100, 75, 300, 225)  # device pixels, right and bottom exclusive
RED = (255, 0, 0)


def record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def build(broken=False):
    """The file's bytes; broken, the rectangle's record claims to run past
    the end of the file, which a player must refuse."""
    left, top, right, bottom = RECTANGLE
    r, g, b = RED
    body = [
        record(EMR_CREATEBRUSHINDIRECT, struct.pack("<IIII", 1, BS_SOLID, r | (g << 8) | (b << 16), 0)),
        record(EMR_SELECTOBJECT, struct.pack("<I", 1)),
        record(EMR_SELECTOBJECT, struct.pack("<I", NULL_PEN)),
        # A rectangle drawn without a pen fills up to one short of its
        # right and bottom edges, so the box is one wider and taller.
        record(EMR_RECTANGLE, struct.pack("<4i", left, top, right + 1, bottom + 1)),
        record(EMR_EOF, struct.pack("<III", 0, 16, 20)),
    ]
    header_size = 88
    total = header_size + sum(len(part) for part in body)
    width_mm, height_mm = FRAME_MM
    header = struct.pack(
        "<II4i4iIIIIHHIIIii",
        EMR_HEADER, header_size,
        left, top, right - 1, bottom - 1,                # rclBounds, inclusive
        0, 0, width_mm * 100 - 1, height_mm * 100 - 1,   # rclFrame, inclusive
        ENHMETA_SIGNATURE, 0x10000, total, 1 + len(body), 2, 0,
        0, 0, 0,                                         # nDescription, offDescription, nPalEntries
        width_mm * PIXELS_A_MM, height_mm * PIXELS_A_MM,  # szlDevice
    ) + struct.pack("<ii", width_mm, height_mm)          # szlMillimeters
    if broken:
        rectangle = bytearray(body[3])
        rectangle[4:8] = struct.pack("<I", 0x10000)
        body[3] = bytes(rectangle)
    return header + b"".join(body)
