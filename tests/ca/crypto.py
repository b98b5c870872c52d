"""Keys, signatures, the password-based MAC and the encryption of a certificate."""

import hashlib

from cryptography.exceptions import InvalidSignature
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import padding, rsa
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

from .profile import IV, MAC_SALT

HASHES = {
    "sha1": hashes.SHA1(),
    "sha256": hashes.SHA256(),
    "sha384": hashes.SHA384(),
    "sha512": hashes.SHA512(),
}
DES_BLOCK = 8


def new_key():
    return rsa.generate_private_key(public_exponent=65537, key_size=2048)


def load_public_key(pkcs1):
    return serialization.load_der_public_key(pkcs1)


def dump_public_key(key):
    return key.public_bytes(
        serialization.Encoding.DER, serialization.PublicFormat.SubjectPublicKeyInfo
    )


def sign(key, data, hash_name):
    return key.sign(data, padding.PKCS1v15(), HASHES[hash_name])


def signature_hash(key, data, signature):
    """The name of the hash with which the signature verifies, if there is one."""
    for name, algorithm in HASHES.items():
        try:
            key.verify(signature, data, padding.PKCS1v15(), algorithm)
            return name
        except InvalidSignature:
            pass
    return None


def rsa_encrypt(key, data):
    return key.encrypt(data, padding.PKCS1v15())


def rsa_decrypt(key, data):
    return key.decrypt(data, padding.PKCS1v15())


def double_sha1(data):
    return hashlib.sha1(hashlib.sha1(data).digest()).digest()


def _des(key, mode, data):
    return Cipher(algorithms.TripleDES(key * 3), mode).encryptor().update(data)


def password_mac(secret, data):
    """A DES CBC-MAC; data of whole blocks is followed by a block of zeros."""
    key = double_sha1(MAC_SALT + secret)[:DES_BLOCK]
    padded = data + bytes(DES_BLOCK - len(data) % DES_BLOCK)
    return _des(key, modes.CBC(bytes(DES_BLOCK)), padded)[-DES_BLOCK:]


def encrypt_certificate(key, certificate):
    count = DES_BLOCK - len(certificate) % DES_BLOCK
    return _des(key, modes.OFB(IV[:DES_BLOCK]), certificate + bytes([count] * count))
