"""The resources of a 64-bit Windows executable, read from the file itself: its resource
directory walked by hand, so that nothing of the toolchain that made the file reads it back."""

import struct


class NotAnExecutable(Exception):
    """The file is not a PE32+ image, or its resource directory is out of bounds."""


def _u16(data, at):
    return struct.unpack_from("<H", data, at)[0]


def _u32(data, at):
    return struct.unpack_from("<I", data, at)[0]


def _sections(data):
    """(virtual address, virtual size, file offset, raw size) of each section; and the
    resource directory's RVA and size."""
    try:
        if data[:2] != b"MZ":
            raise NotAnExecutable("no MZ header")
        pe = _u32(data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise NotAnExecutable("no PE signature")
        coff = pe + 4
        count, optional_size = _u16(data, coff + 2), _u16(data, coff + 16)
        optional = coff + 20
        if _u16(data, optional) != 0x20B:
            raise NotAnExecutable("not PE32+")
        resource_rva, resource_size = struct.unpack_from("<II", data, optional + 112 + 2 * 8)
        table = optional + optional_size
        sections = [struct.unpack_from("<IIII", data, table + 40 * i + 8) for i in range(count)]
    except struct.error as error:
        raise NotAnExecutable(f"truncated headers: {error}") from None
    return sections, resource_rva, resource_size


def _offset(sections, rva, size, data_length):
    for virtual_size, virtual_address, raw_size, raw_offset in sections:
        if virtual_address <= rva and rva + size <= virtual_address + max(virtual_size, raw_size):
            offset = raw_offset + rva - virtual_address
            if offset + size > data_length:
                break
            return offset
    raise NotAnExecutable(f"RVA {rva:#x}+{size} lies in no section of the file")


def resources(data: bytes) -> dict:
    """{(type, name, language): bytes}; a type or name is an int, or a str where it is named."""
    sections, root_rva, root_size = _sections(data)
    if root_rva == 0:
        return {}
    base = _offset(sections, root_rva, root_size, len(data))
    found = {}

    def key(entry_name):
        if entry_name & 0x80000000:
            at = base + (entry_name & 0x7FFFFFFF)
            length = _u16(data, at)
            return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        return entry_name

    def walk(directory, path, depth):
        if depth > 3:
            raise NotAnExecutable("resource directory nested deeper than type/name/language")
        at = base + directory
        entries = _u16(data, at + 12) + _u16(data, at + 14)
        for i in range(entries):
            name, target = struct.unpack_from("<II", data, at + 16 + 8 * i)
            if target & 0x80000000:
                walk(target & 0x7FFFFFFF, path + (key(name),), depth + 1)
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                offset = _offset(sections, rva, size, len(data))
                found[path + (key(name),)] = data[offset:offset + size]

    try:
        walk(0, (), 1)
    except struct.error as error:
        raise NotAnExecutable(f"truncated resource directory: {error}") from None
    return found
