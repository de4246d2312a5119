"""Pillow's side of the tests of image files: `write` makes the samples, `show FILE...` lists their colours."""
import struct
import sys

from PIL import Image

WIDTH, HEIGHT = 5, 3
PALETTE = [(0, 0, 0), (255, 255, 255), (250, 10, 30), (7, 200, 201)]
INDICES = [[(col // 2 + row) % 4 for col in range(WIDTH)] for row in range(HEIGHT)]


def colours(image):
    """The levels as an array of height x width x 3 holds them."""
    pixels = image.convert("RGB").load()
    return " ".join(str(pixels[col, row][plane])
                    for plane in range(3) for col in range(image.width) for row in range(image.height))


def nibbles(row):
    return bytes(a << 4 | b for a, b in zip(row[::2], row[1::2] + [0]))


def bmp(bits, compression, height, data):
    palette = b"".join(bytes((blue, green, red, 0)) for red, green, blue in PALETTE)
    start = 54 + len(palette)
    return struct.pack("<2sIIIIiiHHIIiiII", b"BM", start + len(data), 0, start, 40, WIDTH, height, 1, bits,
                       compression, len(data), 0, 0, len(PALETTE), 0) + palette + data


def pcx(bits, planes, lines):
    header = struct.pack("<4B6H48sBBH", 10, 5, 1, bits, 0, 0, WIDTH - 1, HEIGHT - 1, 96, 96,
                         bytes(sum(PALETTE, ())), 0, planes, len(lines[0]))
    return header.ljust(128, b"\0") + b"".join(bytes((0xC1, byte)) for line in lines for byte in line)


def big_endian_tiff(data):
    tags = {256: WIDTH, 257: HEIGHT, 258: 8, 259: 1, 262: 2, 273: 8, 277: 3, 278: HEIGHT, 279: len(data)}
    entries = b"".join(struct.pack(">HHIHH", tag, 3, 1, value, 0) for tag, value in tags.items())
    return b"MM\0*" + struct.pack(">I", 8 + len(data) + 1) + data + struct.pack(">xH", len(tags)) + entries + bytes(4)


def write_samples():
    """Each sample NAME comes with NAME.txt, which lists its colours."""
    indexed = Image.frombytes("P", (WIDTH, HEIGHT), bytes(sum(INDICES, [])))
    indexed.putpalette(sum(PALETTE, ()) + (0,) * 3 * 252)
    expected = {}
    for mode in "1", "L", "P", "RGB":
        for extension in "bmp", "tif", "pcx":
            expected[f"{mode}.{extension}"] = indexed.convert(mode)
    expected["RGBA.bmp"] = indexed.convert("RGBA")
    for name, image in expected.items():
        image.save(name)
    indexed.save("packed.tif", compression="packbits")

    def bit_plane(row, plane):
        return bytes((sum((index >> plane & 1) << (7 - col) for col, index in enumerate(row)), 0))

    handmade = {
        "nibbles.bmp": bmp(4, 0, HEIGHT, b"".join(nibbles(row) + b"\0" for row in INDICES[::-1])),
        "top_down.bmp": bmp(8, 0, -HEIGHT, b"".join(bytes(row + [0] * 3) for row in INDICES)),
        "runs8.bmp": bmp(8, 1, HEIGHT, b"".join(bytes((2, a, 0, 3, b, c, d, 0, 0, 0))
                                                for a, _, b, c, d in INDICES[::-1]) + b"\0\1"),
        "runs4.bmp": bmp(4, 2, HEIGHT, b"".join(bytes((2, a * 17, 2, b * 17, 1, c * 17, 0, 0))
                                                for a, _, b, _, c in INDICES[::-1]) + b"\0\1"),
        "nibbles.pcx": pcx(4, 1, [nibbles(row) + b"\0" for row in INDICES]),
        "planes.pcx": pcx(1, 4, [bit_plane(row, plane) for row in INDICES for plane in range(4)]),
        "big_endian.tif": big_endian_tiff(indexed.convert("RGB").tobytes()),
    }
    for name, data in handmade.items():
        with open(name, "wb") as file:
            file.write(data)
    for name in *expected, *handmade, "packed.tif":
        with open(name + ".txt", "w") as file:
            file.write(colours(expected.get(name, indexed)))
        print(name)


if sys.argv[1] == "write":
    write_samples()
else:
    for name in sys.argv[2:]:
        with Image.open(name) as image:
            print(image.format, colours(image))
