"""One client's connection: frames, and the header and signature of the CA's messages."""

import os
import socket
import struct
import time

from . import checks, crypto, messages
from .profile import Fault

FRAME_CAPACITY = 10240
PKI_MESSAGE = b"\0"


class Closed(Exception):
    """The client has closed the connection."""


class Channel:
    def __init__(self, connection, authority):
        self._connection = connection
        self._input = connection.makefile("rb")
        self._authority = authority
        self._client_nonce = None
        self.nonce = None  # The last that the CA sent; the client must echo it.

    def receive(self):
        (length,) = struct.unpack(">I", self._read(4))
        checks.require(length <= FRAME_CAPACITY, "the frame is too long")
        frame = self._read(length)
        checks.require(frame.startswith(PKI_MESSAGE), "wrong frame type")
        message = checks.decode(messages.Message, frame[1:])
        self._client_nonce = message["header"]["sender_nonce"].native
        return message

    def send(self, body, fault=Fault.NONE, free_text=None):
        header = {
            "pvno": 1,
            "sender": checks.directory_name(self._authority.issuer.name),
            "recipient": checks.NOBODY,
            "free_text": free_text,
        }
        if fault != Fault.NO_NONCES:
            self.nonce = os.urandom(16)
            header |= {"sender_nonce": self.nonce, "recip_nonce": self._echo(fault)}
        self._send_frame(self._frame(header, body, fault), fault)

    def _read(self, size):
        data = self._input.read(size)
        if len(data) < size:
            raise Closed
        return data

    def _echo(self, fault):
        nonce = self._client_nonce
        if fault == Fault.WRONG_NONCE:
            return nonce[:-1] + bytes([nonce[-1] ^ 1]) if nonce else b"unasked"
        return nonce[:-1] if fault == Fault.SHORT_NONCE else nonce

    def _frame(self, header, body, fault):
        """A frame of a given size is a sound message with a long transaction ID."""
        size = {Fault.LARGEST_FRAME: FRAME_CAPACITY, Fault.OVERSIZED_FRAME: FRAME_CAPACITY + 1}
        frame, filler = self._signed(header, body, fault), 0
        while missing := size.get(fault, len(frame)) - len(frame):
            filler += missing
            frame = self._signed(header | {"transaction_id": bytes(filler)}, body, fault)
        return frame

    def _signed(self, header, body, fault):
        """The root signs, and the issuing CA opens the VID: a client must not mix the two up."""
        signer = self._authority.issuer if fault == Fault.WRONG_SIGNER else self._authority.root
        fields = {"header": header, "body": body}
        if fault != Fault.UNSIGNED:
            part = messages.Message(fields).protected_part()
            fields["protection"] = crypto.sign(signer.key, part, "sha256")
        if fault == Fault.CHANGED_AFTER_SIGNING:
            fields["header"] = header | {"pvno": 2}
        return PKI_MESSAGE + messages.Message(fields).dump()

    def _send_frame(self, frame, fault):
        frame = {Fault.EMPTY_FRAME: b"", Fault.GARBAGE: PKI_MESSAGE + b"no DER"}.get(fault, frame)
        length = -len(frame) if fault == Fault.NEGATIVE_LENGTH else len(frame)
        data = struct.pack(">i", length) + frame
        if fault in (Fault.CLOSED, Fault.CUT_FRAME):
            self._connection.sendall(data[:-1] if fault == Fault.CUT_FRAME else b"")
            self._connection.shutdown(socket.SHUT_WR)
        elif fault == Fault.IN_PIECES:
            for piece in (data[:1], data[1:3], data[3:6], data[6:-1], data[-1:]):
                self._connection.sendall(piece)
                time.sleep(0.01)
        else:
            self._connection.sendall(data)
