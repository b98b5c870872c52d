"""What the CA demands of a request. Each check raises Refusal."""

from datetime import datetime, timedelta, timezone

from asn1crypto import algos, core

from . import crypto, messages
from .profile import IDENTITY_NUMBER

NOBODY = messages.GeneralName(name="rfc822_name", value=" ")
NONCE_SIZE = 128
RANDOM_SIZE = 20
KOREA = timedelta(hours=9)


class Refusal(Exception):
    pass


def require(condition, complaint):
    if not condition:
        raise Refusal(complaint)


def directory_name(name):
    return messages.GeneralName(name="directory_name", value=name)


def decode(asn1_type, der):
    """Takes strict DER only."""
    try:
        strict = asn1_type.load(der, strict=True)
        require(strict.dump(force=True) == der, f"{asn1_type.__name__} is not DER")
    except (TypeError, ValueError) as error:
        raise Refusal(f"{asn1_type.__name__} does not decode: {error}") from error
    return asn1_type.load(der)


def header(message, sender, **fields):
    """The header has these fields and no others."""
    expected = messages.Header({"pvno": 0, "sender": sender, "recipient": NOBODY, **fields})
    for name in expected:
        require(message["header"][name].dump() == expected[name].dump(), f"wrong {name}")


def sender_nonce(message):
    nonce = message["header"]["sender_nonce"].native
    require(len(nonce or b"") == NONCE_SIZE, "wrong sender_nonce")
    return nonce


def message_time(message):
    """Clients send Korean time, though it ends in Z."""
    time = message["header"]["time"].native
    now = datetime.now(timezone.utc) + KOREA
    require(time and abs(time - now) < timedelta(minutes=10), "wrong time")
    return time


def mac(message, secret):
    expected = crypto.password_mac(secret, message.protected_part())
    require(message["protection"].native == expected, "wrong MAC")


def signature(message, certificate):
    """Returns the name of the hash, which the message does not give."""
    key = crypto.load_public_key(certificate.public_key.dump())
    bits = message["protection"].native
    require(bits is not None, "unprotected")
    require(bits, "empty signature")
    hash_name = crypto.signature_hash(key, message.protected_part(), bits)
    require(hash_name, "wrong signature")
    return hash_name


def possession(request):
    """Returns the public key, and the name of the hash that proved its possession."""
    key_info, proof = request["request"]["template"]["public_key"], request["proof"]
    require(_is_bare(key_info["algorithm"], messages.RSA_ENCRYPTION), "wrong key algorithm")
    signed = messages.SigningKeyInput({"sender": NOBODY, "public_key": key_info.untag()})
    require(proof["input"].contents == signed.contents, "wrong input of the proof")

    key = crypto.load_public_key(key_info["key"].native)
    hash_name = crypto.signature_hash(key, signed.dump(), proof["signature"].native)
    require(hash_name, "wrong proof of possession")
    algorithm = algos.SignedDigestAlgorithmId.unmap(f"{hash_name}_rsa")
    require(_is_bare(proof["algorithm"], algorithm), "wrong algorithm of the proof")
    return key, hash_name


def old_cert_id(request, certificate):
    cert_id = messages.CertId(
        {"issuer": directory_name(certificate.issuer), "serial_number": certificate.serial_number}
    )
    control = _only_value(request["request"]["controls"], messages.OLD_CERT_ID)
    require(control == cert_id.dump(), "wrong oldCertID")


def encrypted_vid(request, issuer):
    """Returns the VID, which must be that of the identity number and the R sent with it."""
    sent = decode(messages.EncryptedVid, _only_value(request["reg_info"], messages.ENCRYPTED_VID))
    require(sent["algorithm"]["type"].dotted == messages.RSA_ENCRYPTION, "wrong VID encryption")
    recipient = sent["recipient"]["issuer"], sent["recipient"]["serial_number"].native
    own = issuer.certificate.issuer, issuer.certificate.serial_number
    require(recipient == own, "the VID is for another CA")

    plain = decode(messages.VidAndRandom, crypto.rsa_decrypt(issuer.key, sent["ciphertext"].native))
    random = plain["random"].native
    content = messages.HashContent({"identity_number": IDENTITY_NUMBER, "random": random})
    vid = messages.Vid({
        "hash": {"type": messages.SHA1, "value": core.Null()},
        "value": crypto.double_sha1(content.dump()),
    })
    require(len(random) == RANDOM_SIZE and plain["vid"].dump() == vid.dump(), "wrong VID")
    return vid


def _is_bare(algorithm, oid):
    return algorithm.contents == core.ObjectIdentifier(oid).dump()


def _only_value(items, oid):
    require(len(items) == 1 and items[0]["type"].dotted == oid, f"no single {oid}")
    return items[0]["value"].dump()
