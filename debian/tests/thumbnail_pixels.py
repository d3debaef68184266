"""Checks on a thumbnail's pixels that do not trust the program that drew it.

A thumbnail is held to its size, to being opaque, and to an expectation of its
own: where an EMF header's bounds say the drawing lies, or a rendering of the
same file made elsewhere. Each check returns a list of faults, empty when it
holds, so a caller can report every fault of a thumbnail at once.
"""

import struct

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

# A pixel is drawn when it is opaque and differs from white by more than
# this in some channel; the thumbnailer draws metafiles onto white.
INK_THRESHOLD = 16
# Ink per cell of this many pixels a side is what two renderings of one
# file are compared by: it forgives a line a pixel off, not a shape moved.
CELL = 8
# Per-cell ink correlation a rendering must reach against its reference.
# The WMF full test's thumbnails score 0.72 (128) and 0.78 (256) against
# the classic platform's rendering; the same thumbnail mirrored scores at
# most 0.32, moved 10 pixels 0.34, drawn at half size 0.24, and a blank or
# transparent one, with no ink, 0.
MIN_CORRELATION = 0.6


class Picture:
    """RGBA rows read from a PNG file or a GdkPixbuf."""

    def __init__(self, pixbuf):
        # A PNG's text chunks, as "tEXt::KEY"; add_alpha's copy has none.
        self.options = pixbuf.get_options()
        if not pixbuf.get_has_alpha():
            pixbuf = pixbuf.add_alpha(False, 0, 0, 0)
        self.width = pixbuf.get_width()
        self.height = pixbuf.get_height()
        stride = pixbuf.get_rowstride()
        data = pixbuf.get_pixels()
        self.rows = [data[y * stride:y * stride + 4 * self.width] for y in range(self.height)]
        self.pixbuf = pixbuf

    @classmethod
    def load(cls, path):
        return cls(GdkPixbuf.Pixbuf.new_from_file(str(path)))

    @classmethod
    def filled(cls, width, height, rgba):
        """A picture of one colour: what a do-nothing thumbnailer leaves."""
        pixbuf = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, True, 8, width, height)
        r, g, b, a = rgba
        pixbuf.fill((r << 24) | (g << 16) | (b << 8) | a)
        return cls(pixbuf)

    def scaled(self, width, height):
        return Picture(self.pixbuf.scale_simple(width, height, GdkPixbuf.InterpType.HYPER))

    def ink(self, x, y):
        """How far the pixel is from white in each channel; 0 where transparent."""
        row = self.rows[y]
        r, g, b, a = row[4 * x:4 * x + 4]
        if a < 128:
            return (0, 0, 0)
        return (255 - r, 255 - g, 255 - b)

    def drawn_box(self):
        """(left, top, right, bottom) of the drawn pixels, right and bottom
        exclusive, and their count; None for the box when nothing is drawn."""
        left, top, right, bottom, count = self.width, self.height, 0, 0, 0
        for y in range(self.height):
            for x in range(self.width):
                if max(self.ink(x, y)) > INK_THRESHOLD:
                    count += 1
                    left, right = min(left, x), max(right, x + 1)
                    top, bottom = min(top, y), max(bottom, y + 1)
        return (left, top, right, bottom) if count else None, count


def check_size(picture, longer_side, aspect):
    """The longer side is the size asked for; the other keeps the aspect
    (width / height) within the pixel that rounding may take."""
    faults = []
    if max(picture.width, picture.height) != longer_side:
        faults.append(f"is {picture.width} x {picture.height}, its longer side is not {longer_side}")
    if aspect >= 1:
        expected = (longer_side, longer_side / aspect)
    else:
        expected = (longer_side * aspect, longer_side)
    # The natural size is whole pixels before it is scaled, which can move
    # the shorter side by a little more than a pixel's rounding.
    if abs(picture.width - expected[0]) > 1.5 or abs(picture.height - expected[1]) > 1.5:
        faults.append(f"is {picture.width} x {picture.height}, not about {expected[0]:.1f} x {expected[1]:.1f}")
    return faults


def check_opaque(picture):
    transparent = sum(1 for row in picture.rows for a in row[3::4] if a != 255)
    if transparent:
        return [f"has {transparent} of {picture.width * picture.height} pixels not opaque"]
    return []


def check_same(picture, reference):
    """Pixel for pixel the same as the reference (alpha included)."""
    if (picture.width, picture.height) != (reference.width, reference.height):
        return [f"is {picture.width} x {picture.height}, the program's own output "
                f"{reference.width} x {reference.height}"]
    differing = 0
    first = None
    for y in range(picture.height):
        if picture.rows[y] == reference.rows[y]:
            continue
        for x in range(picture.width):
            if picture.rows[y][4 * x:4 * x + 4] != reference.rows[y][4 * x:4 * x + 4]:
                differing += 1
                first = first or (x, y)
    if differing:
        return [f"differs from the program's own output in {differing} pixels, first at {first}"]
    return []


class EmfHeader:
    """The EMR_HEADER fields that say where the drawing lies: rclBounds in
    the reference device's pixels (inclusive), rclFrame in 0.01 mm
    (inclusive), and the device's size in pixels and in millimetres."""

    def __init__(self, data):
        record_type, = struct.unpack_from("<I", data, 0)
        signature, = struct.unpack_from("<I", data, 40)
        if record_type != 1 or signature != 0x464D4520:
            raise ValueError("not an EMF file")
        self.rclBounds = struct.unpack_from("<4i", data, 8)
        self.rclFrame = struct.unpack_from("<4i", data, 24)
        self.szlDevice = struct.unpack_from("<2i", data, 72)
        self.szlMillimeters = struct.unpack_from("<2i", data, 80)

    def frame_in_device_pixels(self):
        to_x = self.szlDevice[0] / (100 * self.szlMillimeters[0])
        to_y = self.szlDevice[1] / (100 * self.szlMillimeters[1])
        left, top, right, bottom = self.rclFrame
        return (left * to_x, top * to_y, (right + 1) * to_x, (bottom + 1) * to_y)

    def aspect(self):
        """The frame's, in millimetres: the reference device's pixels need
        not be square."""
        left, top, right, bottom = self.rclFrame
        return (right - left) / (bottom - top)

    def bounds_on(self, width, height):
        """rclBounds mapped onto a picture of the frame drawn width x height,
        right and bottom exclusive, cut to the picture."""
        frame_left, frame_top, frame_right, frame_bottom = self.frame_in_device_pixels()
        sx = width / (frame_right - frame_left)
        sy = height / (frame_bottom - frame_top)
        left, top, right, bottom = self.rclBounds
        box = ((left - frame_left) * sx, (top - frame_top) * sy,
               (right + 1 - frame_left) * sx, (bottom + 1 - frame_top) * sy)
        return (max(box[0], 0), max(box[1], 0), min(box[2], width), min(box[3], height))


def check_inside_bounds(picture, header, reach_edges):
    """The drawn pixels lie inside the header's bounds and, where the
    bounds are known to be tight (reach_edges), come near each of their
    edges: a blank picture has no drawn pixels, a shifted or shrunken
    drawing misses an edge, one drawn over the whole frame when the bounds
    cover part of it spills out."""
    box = header.bounds_on(picture.width, picture.height)
    slack = max(2.0, 0.03 * max(picture.width, picture.height))
    drawn, _ = picture.drawn_box()
    if drawn is None:
        return ["has nothing drawn on it"]
    faults = []
    for i, name in enumerate(("left", "top", "right", "bottom")):
        outward = drawn[i] - box[i] if i >= 2 else box[i] - drawn[i]
        if outward > slack:
            faults.append(f"is drawn out to {drawn[i]} on its {name}, past the header's bounds at {box[i]:.1f}")
        elif reach_edges and -outward > slack:
            faults.append(f"has its drawn {name} edge at {drawn[i]}, short of the header's bounds at {box[i]:.1f} "
                          f"(by more than {slack:.1f})")
    return faults


def check_like_reference(picture, reference):
    """The ink per cell and channel correlates with that of a rendering of
    the same file made elsewhere, scaled to the thumbnail's size."""
    scaled = reference.scaled(picture.width, picture.height)
    ours, theirs = cell_ink(picture), cell_ink(scaled)
    r = correlation(ours, theirs)
    if r < MIN_CORRELATION:
        return [f"has a per-cell ink correlation of {r:.3f} with the reference, under {MIN_CORRELATION}"]
    return []


def cell_ink(picture):
    sums = []
    for cy in range(0, picture.height, CELL):
        for cx in range(0, picture.width, CELL):
            cell = [0, 0, 0]
            for y in range(cy, min(cy + CELL, picture.height)):
                for x in range(cx, min(cx + CELL, picture.width)):
                    for c, v in enumerate(picture.ink(x, y)):
                        cell[c] += v
            sums.extend(cell)
    return sums


def correlation(a, b):
    n = len(a)
    mean_a, mean_b = sum(a) / n, sum(b) / n
    cov = sum((x - mean_a) * (y - mean_b) for x, y in zip(a, b))
    var_a = sum((x - mean_a) ** 2 for x in a)
    var_b = sum((y - mean_b) ** 2 for y in b)
    if var_a == 0 or var_b == 0:
        return 0.0
    return cov / (var_a * var_b) ** 0.5


def check_rectangle(picture, box, colour, slack=2):
    """box (left, top, right, bottom, right and bottom exclusive) as
    fractions of the picture: every pixel more than slack inside it is
    colour, every pixel more than slack outside it white."""
    left, top, right, bottom = (box[0] * picture.width, box[1] * picture.height,
                                box[2] * picture.width, box[3] * picture.height)
    wrong_inside = wrong_outside = 0
    for y in range(picture.height):
        for x in range(picture.width):
            r, g, b, a = picture.rows[y][4 * x:4 * x + 4]
            pixel = (r, g, b) if a == 255 else None
            if left + slack <= x < right - slack and top + slack <= y < bottom - slack:
                wrong_inside += pixel != colour
            elif not (left - slack <= x < right + slack and top - slack <= y < bottom + slack):
                wrong_outside += pixel != (255, 255, 255)
    faults = []
    if wrong_inside:
        faults.append(f"has {wrong_inside} pixels inside the rectangle that are not {colour}")
    if wrong_outside:
        faults.append(f"has {wrong_outside} pixels outside the rectangle that are not white")
    return faults
