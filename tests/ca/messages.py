"""The ASN.1 types of CMP (RFC 2510), CRMF (RFC 2511) and the VID, as far as the client uses them.

A field that is not listed here makes a request unreadable, and so refused.
"""

from asn1crypto import cms, core, x509


def explicit(number):
    return {"explicit": number, "optional": True}


def implicit(number):
    return {"implicit": number, "optional": True}


OPTIONAL = {"optional": True}

CA_PROT_ENC_CERT = "1.3.6.1.5.5.7.4.1"
OLD_CERT_ID = "1.3.6.1.5.5.7.5.1.5"
RSA_ENCRYPTION = "1.2.840.113549.1.1.1"
SHA1 = "1.3.14.3.2.26"
DES_OFB = "1.3.14.3.2.8"
IDENTITY_DATA = "1.2.410.200004.10.1.1"
VIRTUAL_ID = "1.2.410.200004.10.1.1.1"
ENCRYPTED_VID = "1.2.410.200004.10.1.1.2"

GRANTED, GRANTED_WITH_MODS, REJECTION = range(3)


class TypeAndValue(core.Sequence):
    """Also serves as AlgorithmIdentifier, whose parameters it neither adds nor drops."""

    _fields = [("type", core.ObjectIdentifier), ("value", core.Any, OPTIONAL)]


class TypesAndValues(core.SequenceOf):
    _child_spec = TypeAndValue


class GeneralName(core.Choice):
    _alternatives = [
        ("rfc822_name", core.IA5String, {"implicit": 1}),
        ("directory_name", x509.Name, {"explicit": 4}),
    ]


class FreeText(core.SequenceOf):
    _child_spec = core.UTF8String


# Requests


class PublicKeyInfo(core.Sequence):
    _fields = [("algorithm", TypeAndValue), ("key", core.OctetBitString)]


class CertTemplate(core.Sequence):
    _fields = [
        ("serial_number", core.Integer, implicit(1)),
        ("public_key", PublicKeyInfo, implicit(6)),
    ]


class CertId(core.Sequence):
    _fields = [("issuer", GeneralName), ("serial_number", core.Integer)]


class CertRequest(core.Sequence):
    _fields = [
        ("id", core.Integer),
        ("template", CertTemplate),
        ("controls", TypesAndValues, OPTIONAL),
    ]


class SigningKeyInput(core.Sequence):
    _fields = [("sender", GeneralName, {"explicit": 0}), ("public_key", PublicKeyInfo)]


class SigningKeyProof(core.Sequence):
    _fields = [
        ("input", SigningKeyInput, {"implicit": 0}),
        ("algorithm", TypeAndValue),
        ("signature", core.OctetBitString),
    ]


class CertReqMsg(core.Sequence):
    _fields = [
        ("request", CertRequest),
        ("proof", SigningKeyProof, {"implicit": 1}),
        ("reg_info", TypesAndValues, OPTIONAL),
    ]


class CertReqMessages(core.SequenceOf):
    _child_spec = CertReqMsg


class RevDetails(core.Sequence):
    _fields = [("template", CertTemplate), ("reason", x509.ReasonFlags)]


class RevReqContent(core.SequenceOf):
    _child_spec = RevDetails


# Replies


class StatusInfo(core.Sequence):
    _fields = [("status", core.Integer), ("text", FreeText, OPTIONAL)]


class StatusInfos(core.SequenceOf):
    _child_spec = StatusInfo


class EncryptedValue(core.Sequence):
    _fields = [
        ("cipher", TypeAndValue, implicit(1)),
        ("key", core.OctetBitString, implicit(2)),
        ("value", core.OctetBitString),
    ]


class CertOrEncCert(core.Choice):
    _alternatives = [
        ("certificate", x509.Certificate, {"explicit": 0}),
        ("encrypted", EncryptedValue, {"explicit": 1}),
    ]


class CertifiedKeyPair(core.Sequence):
    _fields = [("certificate", CertOrEncCert)]


class CertResponse(core.Sequence):
    _fields = [("id", core.Integer), ("status", StatusInfo), ("pair", CertifiedKeyPair, OPTIONAL)]


class CertResponses(core.SequenceOf):
    _child_spec = CertResponse


class Certificates(core.SequenceOf):
    _child_spec = x509.Certificate


class CertRepMessage(core.Sequence):
    _fields = [("ca_pubs", Certificates, explicit(1)), ("responses", CertResponses)]


class RevRepContent(core.Sequence):
    _fields = [("statuses", StatusInfos)]


class ErrorMsgContent(core.Sequence):
    _fields = [("status", StatusInfo), ("code", core.Integer), ("details", FreeText)]


# Messages


class Header(core.Sequence):
    _fields = [
        ("pvno", core.Integer),
        ("sender", GeneralName),
        ("recipient", GeneralName),
        ("time", core.GeneralizedTime, explicit(0)),
        ("sender_kid", core.OctetString, explicit(2)),
        ("transaction_id", core.OctetString, explicit(4)),
        ("sender_nonce", core.OctetString, explicit(5)),
        ("recip_nonce", core.OctetString, explicit(6)),
        ("free_text", FreeText, explicit(7)),
    ]


class Body(core.Choice):
    _alternatives = [
        ("ir", CertReqMessages, {"explicit": 0}),
        ("ip", CertRepMessage, {"explicit": 1}),
        ("kur", CertReqMessages, {"explicit": 7}),
        ("kup", CertRepMessage, {"explicit": 8}),
        ("rr", RevReqContent, {"explicit": 11}),
        ("rp", RevRepContent, {"explicit": 12}),
        ("conf", core.Null, {"explicit": 19}),
        ("genm", TypesAndValues, {"explicit": 21}),
        ("genp", TypesAndValues, {"explicit": 22}),
        ("error", ErrorMsgContent, {"explicit": 23}),
    ]


class Message(core.Sequence):
    _fields = [("header", Header), ("body", Body), ("protection", core.OctetBitString, explicit(0))]

    def protected_part(self):
        return core.Sequence(contents=self["header"].dump() + self["body"].dump()).dump()


# The VID


class HashContent(core.Sequence):
    _fields = [("identity_number", core.PrintableString), ("random", core.OctetBitString)]


class Vid(core.Sequence):
    _fields = [("hash", TypeAndValue), ("value", core.OctetString, {"explicit": 0})]


class VidAndRandom(core.Sequence):
    _fields = [("vid", Vid), ("random", core.OctetBitString)]


class EncryptedVid(core.Sequence):
    _fields = [
        ("algorithm", TypeAndValue, {"explicit": 2}),
        ("recipient", cms.IssuerAndSerialNumber, {"explicit": 3}),
        ("ciphertext", core.OctetString, {"explicit": 4}),
    ]


class IdentityData(core.Sequence):
    _fields = [("real_name", core.UTF8String), ("user_info", TypesAndValues)]
