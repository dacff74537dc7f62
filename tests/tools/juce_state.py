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


def vst3_component(state):
    """The component chunk of a state saved through the VST3 ("VC2!" XML)."""
    import re, struct
    if state[:4] != b"VC2!":
        raise ValueError("not a state saved through the VST3")
    size = struct.unpack_from("<I", state, 4)[0]
    xml = state[8:8 + size].decode("utf-8")
    found = re.search(r"<IComponent>([^<]*)</IComponent>", xml)
    if found is None:
        raise ValueError("no component chunk in the state")
    return from_juce_base64(found.group(1))


def member_value(tree, name, start=0):
    """The "value" var of the first member called NAME at or after START in
    the document's binary value tree: an int (marker 1), a bool (2 or 3) or a
    double (4); None when there is no such member."""
    import struct
    member = tree.find(name.encode("utf-8") + b"\x00", start)
    if member < 0:
        return None
    at = tree.find(b"value\x00", member)
    if at < 0:
        return None
    at += len(b"value\x00")
    # The var's size as JUCE's compressed int (a byte count, then the
    # bytes), its type marker, its data.
    if tree[at] != 1:
        return None
    size, marker, data = tree[at + 1], tree[at + 2], at + 3
    if marker == 1 and size == 5:
        return struct.unpack_from("<i", tree, data)[0]
    if marker in (2, 3) and size == 1:
        return marker == 2
    if marker == 4 and size == 9:
        return struct.unpack_from("<d", tree, data)[0]
    return None


def document_of(state):
    """The document's binary value tree from a state saved through the VST3."""
    parts = split_chunk(vst3_component(state))
    if parts is None:
        raise ValueError("no document chunk in the state")
    return parts[1]


def with_int_member(state, name, value):
    """A state saved through the VST3 with the int member NAME of its
    document set to VALUE (the document's chunk recompressed)."""
    import re, struct
    size = struct.unpack_from("<I", state, 4)[0]
    xml = state[8:8 + size].decode("utf-8")
    found = re.search(r"<IComponent>([^<]*)</IComponent>", xml)
    before, tree, after = split_chunk(vst3_component(state))
    # The member's "value" var: an int (size 5, marker 1), four little-endian bytes.
    member = tree.find(name.encode("utf-8") + b"\x00")
    marker = tree.find(b"value\x00\x01\x05\x01", member)
    if member < 0 or marker < 0:
        raise ValueError("no int member %s in the document" % name)
    at = marker + len(b"value\x00\x01\x05\x01")
    tree = tree[:at] + struct.pack("<i", value) + tree[at + 4:]
    component = before + b"#zip#\x00" + zlib.compress(tree) + after
    text = (xml[:found.start(1)] + to_juce_base64(component) + xml[found.end(1):]).encode("utf-8")
    # JUCE's binary XML: magic, the text's length, the text and a NUL.
    return b"VC2!" + struct.pack("<I", len(text)) + text + b"\x00"
def read_value_tree(data):
    """JUCE's binary value tree as (type, {property: value}, [children])."""
    pos = 0

    def compressed_int():
        nonlocal pos
        count = data[pos]
        pos += 1
        size = count & 0x7f
        value = int.from_bytes(data[pos:pos + size], "little")
        pos += size
        return -value if count & 0x80 else value

    def string():
        nonlocal pos
        end = data.index(b"\x00", pos)
        text = data[pos:end].decode("utf-8")
        pos = end + 1
        return text

    def var():
        nonlocal pos
        size = compressed_int()
        body = data[pos:pos + size]
        pos += size
        if size == 0:
            return None
        marker, rest = body[0], body[1:]
        if marker == 1:
            return int.from_bytes(rest[:4], "little", signed=True)
        if marker in (2, 3):
            return marker == 2
        if marker == 4:
            import struct
            return struct.unpack("<d", rest[:8])[0]
        if marker == 5:
            return rest[:-1].decode("utf-8")
        if marker == 6:
            return int.from_bytes(rest[:8], "little", signed=True)
        return rest

    def tree():
        kind = string()
        properties = {}
        for _ in range(compressed_int()):
            name = string()
            properties[name] = var()
        children = [tree() for _ in range(compressed_int())]
        return kind, properties, children

    return tree()


def document_tree(data):
    """The document's value tree in a saved state: a VST3 host's XML with
    JUCE's base64 blocks, or the plug-in's chunk itself."""
    import re
    import struct
    if data[:4] == b"VC2!":
        size = struct.unpack_from("<I", data, 4)[0]
        xml = data[8:8 + size].decode("utf-8")
        for _, text in re.findall(r"<(\w+)>([0-9]+\.[^<]*)</\1>", xml):
            found = document_tree(from_juce_base64(text))
            if found is not None:
                return found
        return None
    parts = split_chunk(data)
    return read_value_tree(parts[1]) if parts is not None else None


def member(node, name):
    """The value of the first member named `name` below the node."""
    kind, properties, children = node
    if properties.get("id") == name and "value" in properties:
        return properties["value"]
    for child in children:
        found = member(child, name)
        if found is not None:
            return found
    return None
