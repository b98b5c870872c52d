"""The CA's side of an issue, a renewal or a revocation."""

import os

from asn1crypto import core

from . import checks, crypto, messages
from .authority import KEY_MANAGEMENT, SIGNING
from .channel import Channel, Closed
from .checks import NOBODY, Refusal, directory_name, require
from .profile import AUTH_CODE, REFERENCE, REFUSAL_TEXT, Fault

GRANTED = {"status": messages.GRANTED}
REFUSED = {"status": messages.REJECTION, "text": [REFUSAL_TEXT, "a second text"]}


def _error(text):
    status = {"status": messages.REJECTION, "text": [text]}
    return {"error": {"status": status, "code": 7, "details": ["not the text to show"]}}


def _statuses(fault):
    """For the signing certificate and for the key-management certificate."""
    return {
        Fault.REFUSAL: [REFUSED, REFUSED],
        Fault.GRANTED_WITH_MODS: [REFUSED | {"status": messages.GRANTED_WITH_MODS}, GRANTED],
        Fault.SECOND_REFUSED: [GRANTED, REFUSED],
        Fault.SECOND_REFUSED_BUT_SENT: [GRANTED, REFUSED],
        Fault.ONE_STATUS: [GRANTED],
    }.get(fault, [GRANTED, GRANTED])


def _with_bad_key(certificate):
    """The certificate with a SET where its RSAPublicKey should begin."""
    key = certificate.public_key["public_key"].parsed.dump()
    return core.load(certificate.dump().replace(key, b"\x31" + key[1:]))


class Session:
    def __init__(self, connection, authority, profile):
        self._channel = Channel(connection, authority)
        self._authority = authority
        self._profile = profile
        self._km_secret = b""  # The key under which the key-management certificate was sent.
        self._report = []

    def run(self):
        """Returns what the client did, step by step, up to its closing the connection."""
        try:
            try:
                self._serve()
            except Refusal as refusal:
                self._report.append(f"refused: {refusal}")
                self._channel.send(_error(str(refusal)))
            self._report.append("unexpected " + self._channel.receive()["body"].name)
        except (Closed, ConnectionError):
            self._report.append("closed")
        except TimeoutError:
            self._report.append("left open")
        return self._report

    def _serve(self):
        first = self._receive("genm", "rr")
        if first["body"].name == "rr":
            self._revoke(first)
        elif first["header"]["sender"].name == "directory_name":
            self._renew(first)
        else:
            self._issue(first)

    def _issue(self, genm):
        reference, auth_code = REFERENCE.encode(), AUTH_CODE.encode()
        checks.header(genm, NOBODY, sender_kid=reference)
        self._answer_genm(genm)

        ir = self._receive("ir")
        repeated = self._check_request_header(ir, NOBODY, sender_kid=reference)
        checks.mac(ir, auth_code)
        require(not any(item["request"]["controls"] for item in ir["body"].chosen), "has controls")
        self._certify(ir, "ip")

        conf = self._receive_conf(sender_kid=auth_code, **repeated)
        checks.mac(conf, self._km_secret.hex().encode() if self._wants_km() else auth_code)

    def _renew(self, genm):
        old = self._find(int(genm["header"]["sender_kid"].native, 16))
        serial = old["tbs_certificate"]["serial_number"].contents
        checks.header(genm, directory_name(old.subject), sender_kid=serial.hex().encode())
        self._answer_genm(genm)

        kur = self._receive("kur")
        repeated = self._check_request_header(kur, directory_name(old.subject))
        require(checks.signature(kur, old) == old.hash_algo, "wrong signature algorithm")
        checks.old_cert_id(kur["body"].chosen[0], old)
        self._certify(kur, "kup")

        self._note(checks.signature(self._receive_conf(**repeated), old))

    def _revoke(self, rr):
        details = rr["body"].chosen
        require(len(details) == 2, "not two RevDetails")
        signing, other = (self._find(item["template"]["serial_number"].native) for item in details)
        checks.header(rr, directory_name(signing.subject), sender_nonce=checks.sender_nonce(rr))
        require(checks.signature(rr, signing) == signing.hash_algo, "wrong signature algorithm")
        reasons = details[0]["reason"].native | details[1]["reason"].native
        require(len(reasons) == 1, "not one reason")
        self._note(reason := reasons.pop())

        statuses = _statuses(self._profile.fault("rp"))
        if self._profile.fault("rp") == Fault.NONE:
            for certificate in (signing, other):
                self._authority.revoke(certificate.serial_number, reason)
        self._reply("rp", {"statuses": statuses})

    def _answer_genm(self, genm):
        question = messages.TypesAndValues([{"type": messages.CA_PROT_ENC_CERT}])
        require(genm["body"].chosen.contents == question.contents, "wrong genm")
        require(genm["protection"].native is None, "protected genm")

        fault = self._profile.fault("genp")
        signer, ca = self._authority.root.certificate, self._authority.issuer.certificate
        values = {
            Fault.NO_SIGNER: [None, ca],
            Fault.ONE_VALUE: [signer],
            Fault.BAD_CA_CERTIFICATE: [signer, core.Null()],
            Fault.BAD_CA_KEY: [signer, _with_bad_key(ca)],
        }.get(fault, [signer, ca])
        content = [{"type": messages.CA_PROT_ENC_CERT, "value": value} for value in values]
        parameters = None if fault == Fault.NO_PARAMETERS else [self._profile.parameters()]
        self._reply("genp", content, parameters)

    def _check_request_header(self, request, sender, **fields):
        """Returns the fields that the confirmation must repeat."""
        repeated = {
            "time": checks.message_time(request),
            "sender_nonce": checks.sender_nonce(request),
        }
        checks.header(request, sender, recip_nonce=self._channel.nonce, **repeated, **fields)
        return repeated

    def _certify(self, message, reply):
        requests = message["body"].chosen
        keys = self._check_keys(requests)
        vid = checks.encrypted_vid(requests[0], self._authority.issuer)

        fault = self._profile.fault(reply)
        responses = []
        makers = (self._signing_certificate, self._km_certificate)
        for number, (key, status, make) in enumerate(zip(keys, _statuses(fault), makers)):
            withheld = status == REFUSED and fault != Fault.SECOND_REFUSED_BUT_SENT
            certificate = None if withheld else make(key, vid, fault)
            pair = certificate and {"certificate": certificate}
            responses.append({"id": number, "status": status, "pair": pair})
        chain = [self._authority.issuer.certificate, self._authority.root.certificate]
        ca_pubs = None if fault == Fault.NO_CA_PUBS else chain
        self._reply(reply, {"ca_pubs": ca_pubs, "responses": responses})

    def _check_keys(self, requests):
        ids = [request["request"]["id"].native for request in requests]
        require(ids == ([0, 1] if self._wants_km() else [0]), "wrong requests")
        require(len(ids) == 1 or not requests[1]["reg_info"], "regInfo in the second request")
        keys, hashes = zip(*map(checks.possession, requests))
        require(len({key.public_numbers().n for key in keys}) == len(keys), "the same key twice")
        proofs = {f"{key.key_size} {hash_name}" for key, hash_name in zip(keys, hashes)}
        require(len(proofs) == 1, "the requests differ in key size or algorithm")
        self._note(proofs.pop())
        return keys

    def _signing_certificate(self, key, vid, fault):
        if fault == Fault.NO_CERTIFICATE:
            return None
        if fault == Fault.FOREIGN_CERTIFICATE:
            key = self._authority.root.key.public_key()
        certificate = self._authority.issue(key, SIGNING, vid, self._profile.certificate_hash)
        return {"certificate": certificate}

    def _km_certificate(self, key, vid, fault):
        foreign = fault == Fault.FOREIGN_KM_CERTIFICATE
        certified = self._authority.root.key.public_key() if foreign else key
        certificate = self._authority.issue(certified, KEY_MANAGEMENT, vid, "sha256")
        secret = os.urandom(crypto.DES_BLOCK)
        encrypted_key = crypto.rsa_encrypt(key, secret)
        if fault == Fault.DAMAGED_KM_KEY:
            encrypted_key = encrypted_key[1:]
        else:
            self._km_secret = secret
        value = crypto.encrypt_certificate(secret, certificate.dump())
        cipher = {"type": messages.DES_OFB}
        return {"encrypted": {"cipher": cipher, "key": encrypted_key, "value": value}}

    def _receive_conf(self, **fields):
        conf = self._receive("conf")
        checks.header(conf, NOBODY, recip_nonce=self._channel.nonce, **fields)
        return conf

    def _receive(self, *names):
        message = self._channel.receive()
        self._report.append(message["body"].name)
        require(message["body"].name in names, "out of turn")
        return message

    def _reply(self, name, content, free_text=None):
        fault = self._profile.fault(name)
        body = _error(REFUSAL_TEXT) if fault == Fault.ERROR_BODY else {name: content}
        self._channel.send(body, fault, free_text)

    def _note(self, detail):
        self._report[-1] += f" {detail}"

    def _wants_km(self):
        sent = self._profile.fault("genp") != Fault.NO_PARAMETERS
        return sent and self._profile.km_key_gen == "user"

    def _find(self, serial):
        certificate = self._authority.find(serial)
        require(certificate is not None, "unknown or revoked certificate")
        return certificate
