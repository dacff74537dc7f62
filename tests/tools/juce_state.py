"""What the host tests need to look inside a saved plug-in state: JUCE's own
base64 form (as a VST3 host state carries the component's chunk) and the
"#zip#" chunk of the plug-in's document."""
import zlib

TABLE = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def from_juce_base64(text):
    size, _, chars = text.partition(".")
    bits = 0
    for i, c in enumerate(chars):
        bits |= TABLE.index(c) << (6 * i)
    return (bits & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


def to_juce_base64(data):
    bits = int.from_bytes(data, "little")
    chars = (len(data) * 8 + 5) // 6
    return "%d.%s" % (len(data), "".join(TABLE[(bits >> (6 * i)) & 63] for i in range(chars)))


def split_chunk(data):
    """(bytes before the "#zip#" chunk, the document's binary value tree, the
    bytes after the zlib stream), or None without such a chunk."""
    start = data.find(b"#zip#\x00")
    if start < 0:
        return None
    inflate = zlib.decompressobj()
    tree = inflate.decompress(data[start + 6:])
    if not inflate.eof:
        raise ValueError("the chunk's zlib stream is cut short")
    return data[:start], tree, inflate.unused_data
