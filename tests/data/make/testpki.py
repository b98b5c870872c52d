"""The parties of the test PKI, and the means to make their keys, certificates and CRLs.

Keys are made once and kept, and nothing else is random, so a second run changes no file.
"""

import hashlib
import subprocess
from dataclasses import dataclass
from pathlib import Path

from asn1crypto import keys

import der

DATA = Path(__file__).resolve().parent.parent
LEGACY = ("-provider", "legacy", "-provider", "default")

# tests/support/testPki.h repeats these.
PASSWORD = "correct-horse-7"
USER_POLICY = "1.2.410.999999.1.1"
CRL_URL = "http://127.0.0.1:00001/ca.crl"
NOT_BEFORE = "200101000000Z"
NOT_AFTER = "491231145959Z"  # The last second of 2049 in Korea.

RSA = "1.2.840.113549.1.1.1"
HASHES = {"sha1": "1.3.14.3.2.26", "sha256": "2.16.840.1.101.3.4.2.1"}
SIGNATURES = {"sha1": "1.2.840.113549.1.1.5", "sha256": "1.2.840.113549.1.1.11"}
IDENTITY_DATA = "1.2.410.200004.10.1.1"
VID = "1.2.410.200004.10.1.1.1"
RANDOM_VALUE = "1.2.410.200004.10.1.1.3"
SEED_WITH_SHA1 = "1.2.410.200004.1.15"

SIGNING, KEY_MANAGEMENT, CERTIFYING = der.bits(b"\xc0", 6), der.bits(b"\x20", 5), der.bits(b"\6", 1)
CRL_SIGNING = der.bits(b"\2", 1)


def openssl(*arguments, given=b""):
    """Runs the openssl command and returns what it printed."""
    command = ["openssl", *map(str, arguments)]
    return subprocess.run(command, input=given, stdout=subprocess.PIPE, check=True).stdout


def write(file, content):
    """Writes a file below tests/data/."""
    (DATA / file).parent.mkdir(exist_ok=True)
    (DATA / file).write_bytes(content)


def algorithm(dotted):
    return der.sequence(der.oid(dotted), der.NULL)


class Key:
    """An RSA key in a PKCS#1 file below tests/data/, which is made if it is missing."""

    def __init__(self, file, size=2048):
        self.path = DATA / file
        if not self.path.exists():
            pem = openssl("genrsa", size)
            write(file, openssl("pkey", "-outform", "DER", given=pem))
        self.private = self.path.read_bytes()
        numbers = keys.RSAPrivateKey.load(self.private)
        self.public = der.sequence(numbers["modulus"].dump(), numbers["public_exponent"].dump())
        self.identifier = hashlib.sha1(self.public).digest()

    def signed(self, tbs, digest):
        signature = openssl("dgst", f"-{digest}", "-sign", self.path, given=tbs)
        return der.sequence(tbs, algorithm(SIGNATURES[digest]), der.bits(signature))

    def info(self, random=None):
        """The PKCS#8 PrivateKeyInfo, with the random value R as its attribute if there is one."""
        attributes = b""
        if random is not None:
            attribute = der.sequence(der.oid(RANDOM_VALUE), der.set_of(der.bits(random)))
            attributes = der.tagged(0, attribute)
        return der.sequence(der.integer(0), algorithm(RSA), der.octets(self.private), attributes)


def seed_encrypted(key_info, password=PASSWORD, salt=b"saltsalt", count=1024):
    """The EncryptedPrivateKeyInfo of the NPKI scheme: PBKDF1 with SHA-1, then SEED-CBC."""
    derived = password.encode() + salt
    for _ in range(count):
        derived = hashlib.sha1(derived).digest()
    key, iv = derived[:16], hashlib.sha1(derived[16:]).digest()[:16]
    data = openssl("enc", "-seed-cbc", "-K", key.hex(), "-iv", iv.hex(), *LEGACY, given=key_info)
    parameters = der.sequence(der.octets(salt), der.integer(count))
    return der.sequence(der.sequence(der.oid(SEED_WITH_SHA1), parameters), der.octets(data))


def name(unit, common_name):
    attributes = [("2.5.4.6", der.printable("KR")), ("2.5.4.10", der.utf8("Veltrim")),
                  ("2.5.4.11", der.utf8(unit)), ("2.5.4.3", der.utf8(common_name))]
    return der.sequence(*(der.set_of(der.sequence(der.oid(t), value)) for t, value in attributes))


def uri(text):
    return der.implicit(6, der.ia5(text))


def extension(dotted, value, critical=False):
    return der.sequence(der.oid(dotted), der.TRUE if critical else b"", der.octets(value))


def subject_key_identifier(key):
    return extension("2.5.29.14", der.octets(key.identifier))


def key_usage(usage):
    return extension("2.5.29.15", usage, critical=True)


def ca_constraints(path_length=None):
    limit = b"" if path_length is None else der.integer(path_length)
    return extension("2.5.29.19", der.sequence(der.TRUE, limit), critical=True)


def policies(dotted):
    cps = der.sequence(der.oid("1.3.6.1.5.5.7.2.1"), der.ia5("http://ca.veltrim.example/cps.html"))
    notice = der.sequence(der.oid("1.3.6.1.5.5.7.2.2"), der.sequence(der.bmp("시험용 인증서입니다")))
    policy = der.sequence(der.oid(dotted), der.sequence(cps, notice))
    return extension("2.5.29.32", der.sequence(policy), critical=True)


def distribution_point(url):
    """A DistributionPoint and an IssuingDistributionPoint alike."""
    return der.sequence(der.tagged(0, der.tagged(0, uri(url))))


def crl_distribution_points(url):
    return extension("2.5.29.31", der.sequence(distribution_point(url)))


def ocsp_access(url):
    description = der.sequence(der.oid("1.3.6.1.5.5.7.48.1"), uri(url))
    return extension("1.3.6.1.5.5.7.1.1", der.sequence(description))


@dataclass
class Person:
    real_name: str
    login: str
    identity_number: str
    random: bytes
    digest: str = "sha256"

    def subject(self):
        return name("개인", f"{self.real_name}({self.login})")

    def virtual_id(self):
        content = der.sequence(der.printable(self.identity_number), der.bits(self.random))
        twice = hashlib.new(self.digest, hashlib.new(self.digest, content).digest()).digest()
        return der.sequence(algorithm(HASHES[self.digest]), der.tagged(0, der.octets(twice)))

    def subject_alt_name(self):
        user_info = der.sequence(der.sequence(der.oid(VID), self.virtual_id()))
        identity = der.sequence(der.utf8(self.real_name), user_info)
        other_name = der.tagged(0, der.oid(IDENTITY_DATA), der.tagged(0, identity))
        return extension("2.5.29.17", der.sequence(other_name))


@dataclass
class Authority:
    subject: bytes
    key: Key
    serial: int
    issuer: bytes

    def key_identifier(self):
        return extension("2.5.29.35", der.sequence(
            der.implicit(0, der.octets(self.key.identifier)),
            der.tagged(1, der.tagged(4, self.issuer)),
            der.implicit(2, der.integer(self.serial))))

    def certify(self, subject, key, serial, extensions,
                validity=(NOT_BEFORE, NOT_AFTER), digest="sha256"):
        """Without extensions, the certificate is of version 1."""
        return self.key.signed(der.sequence(
            der.tagged(0, der.integer(2)) if extensions else b"",
            der.integer(serial),
            algorithm(SIGNATURES[digest]),
            self.subject,
            der.sequence(*map(der.time, validity)),
            subject,
            der.sequence(algorithm(RSA), der.bits(key.public)),
            der.tagged(3, der.sequence(*extensions)) if extensions else b""), digest)

    def user_extensions(self, person, key, usage, crl_url=CRL_URL, policy=USER_POLICY):
        return [self.key_identifier(), subject_key_identifier(key), key_usage(usage),
                policies(policy), person.subject_alt_name(), crl_distribution_points(crl_url),
                ocsp_access("http://ocsp.veltrim.example:4612")]

    def crl(self, number, this_update, next_update, entries, url=CRL_URL, digest="sha256"):
        extensions = [self.key_identifier(), extension("2.5.29.20", der.integer(number)),
                      extension("2.5.29.28", distribution_point(url), critical=True)]
        return self.key.signed(der.sequence(
            der.integer(1),
            algorithm(SIGNATURES[digest]),
            self.subject,
            der.time(this_update),
            der.time(next_update),
            der.sequence(*entries) if entries else b"",
            der.tagged(0, der.sequence(*extensions))), digest)


def crl_entry(serial, date, reason):
    reason_code = extension("2.5.29.21", der.enumerated(reason))
    return der.sequence(der.integer(serial), der.time(date), der.sequence(reason_code))


ROOT_NAME = name("Test PKI", "VeltrimTestRoot")
ROOT = Authority(ROOT_NAME, Key("pki/root.rsa"), 1, ROOT_NAME)
CA = Authority(name("Test PKI", "VeltrimTestCA"), Key("pki/ca.rsa"), 0x1002, ROOT_NAME)

ALICE = Person("김하늘", "alice", "9001012345678", bytes(range(0xA0, 0xB4)))
BOB = Person("이바다", "bob", "8502031234567", bytes(range(0x00, 0x14)), "sha1")
CAROL = Person("박구름", "carol", "7703042345678", bytes(range(0xC0, 0xD4)))
