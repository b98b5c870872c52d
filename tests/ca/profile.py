"""What the CA has agreed with the client, and what a test may choose."""

import os
from dataclasses import dataclass
from enum import Enum

IV = os.environ.get("VRPKI_BUILTIN_IV", "7395184620739518").encode()
MAC_SALT = os.environ.get("VRPKI_CMP_MAC_SALT", "veltrimcmp").encode()
IDENTITY_NUMBER = os.environ.get("VRPKI_CMP_IDENTITY_NUMBER", "0000000000000")

REFERENCE = "4071593"
AUTH_CODE = "8260417395182604"
REFUSAL_TEXT = "요청이 거부되었습니다"


class Fault(Enum):
    """How a reply departs from the usual. Not every departure is an error."""

    NONE = ""

    # Any reply: the frame
    CLOSED = "closed"
    CUT_FRAME = "cut-frame"
    EMPTY_FRAME = "empty-frame"
    NEGATIVE_LENGTH = "negative-length"
    LARGEST_FRAME = "largest-frame"
    OVERSIZED_FRAME = "oversized-frame"
    IN_PIECES = "in-pieces"
    GARBAGE = "garbage"

    # Any reply: the message
    ERROR_BODY = "error-body"
    NO_NONCES = "no-nonces"
    WRONG_NONCE = "wrong-nonce"
    SHORT_NONCE = "short-nonce"
    UNSIGNED = "unsigned"
    WRONG_SIGNER = "wrong-signer"
    CHANGED_AFTER_SIGNING = "changed-after-signing"

    # genp
    NO_PARAMETERS = "no-parameters"
    NO_SIGNER = "no-signer"
    ONE_VALUE = "one-value"
    BAD_CA_CERTIFICATE = "bad-ca-certificate"
    BAD_CA_KEY = "bad-ca-key"

    # ip, kup and rp
    REFUSAL = "refusal"
    GRANTED_WITH_MODS = "granted-with-mods"
    SECOND_REFUSED = "second-refused"
    SECOND_REFUSED_BUT_SENT = "second-refused-but-sent"
    ONE_STATUS = "one-status"

    # ip and kup
    NO_CA_PUBS = "no-ca-pubs"
    NO_CERTIFICATE = "no-certificate"
    FOREIGN_CERTIFICATE = "foreign-certificate"
    FOREIGN_KM_CERTIFICATE = "foreign-km-certificate"
    DAMAGED_KM_KEY = "damaged-km-key"


@dataclass
class Profile:
    # The parameters sent to the client; an empty one is left out.
    key_size: str = "2048"
    km_key_gen: str = "user"
    signature_algorithm: str = "sha256WithRSAEncryption"

    certificate_hash: str = "sha256"

    # The fault of each kind of reply.
    genp: str = ""
    ip: str = ""
    kup: str = ""
    rp: str = ""

    def fault(self, reply):
        return Fault(getattr(self, reply))

    def parameters(self):
        names = ("key_size", "km_key_gen", "signature_algorithm")
        items = [f"{name}={getattr(self, name)}" for name in names if getattr(self, name)]
        return "$".join(["user_notice=시험용 인증기관입니다", *items, "passwd_len=8"])
