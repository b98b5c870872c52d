"""DER put together by hand, so that a fixture can have any shape, a wrong one too."""

from asn1crypto import core, parser

NULL = b"\x05\x00"
TRUE = b"\x01\x01\xff"


def tlv(tag, *parts):
    return parser.emit(tag >> 6, tag >> 5 & 1, tag & 0x1F, b"".join(parts))


def sequence(*parts):
    return tlv(0x30, *parts)


def set_of(*parts):
    return tlv(0x31, *parts)


def tagged(number, *parts):
    """A constructed value under a context tag."""
    return tlv(0xA0 | number, *parts)


def implicit(number, value):
    """The value with a context tag in place of its own."""
    return bytes([0x80 | value[0] & 0x20 | number]) + value[1:]


def integer(number):
    return core.Integer(number).dump()


def enumerated(number):
    return b"\x0a" + integer(number)[1:]


def oid(dotted):
    return core.ObjectIdentifier(dotted).dump()


def octets(content):
    return tlv(0x04, content)


def bits(content, unused=0):
    return tlv(0x03, bytes([unused]), content)


def utf8(text):
    return tlv(0x0C, text.encode())


def printable(text):
    return tlv(0x13, text.encode())


def ia5(text):
    return tlv(0x16, text.encode())


def bmp(text):
    return tlv(0x1E, text.encode("utf-16-be"))


def time(text):
    """A UTCTime of twelve digits and "Z", or a GeneralizedTime of fourteen."""
    return tlv(0x17 if len(text) == 13 else 0x18, text.encode())
