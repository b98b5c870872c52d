"""The root, the issuing CA, the certificates that it has issued and its CRL."""

from datetime import datetime, timedelta, timezone

from asn1crypto import crl, keys, x509

from . import crypto, messages

HOLDER = "홍길동"
POLICY = "1.2.410.999999.1.1"  # as in the committed test PKI
SIGNING = {"digital_signature", "non_repudiation"}
KEY_MANAGEMENT = {"key_encipherment"}


def _name(common_name, unit="Test PKI"):
    """Named as the national PKI names its CAs and users: c, o, ou and cn."""
    return x509.Name.build({
        "country_name": "KR",
        "organization_name": "Veltrim",
        "organizational_unit_name": unit,
        "common_name": common_name,
    })


def _time(days):
    """The library takes local time for Korean time, so nothing here begins later than yesterday."""
    now = datetime.now(timezone.utc).replace(microsecond=0)
    return x509.Time(name="utc_time", value=now + timedelta(days=days))


def _extension(name, value, critical=False):
    return {"extn_id": name, "critical": critical, "extn_value": value}


def _key_info(public_key):
    return keys.PublicKeyInfo.load(crypto.dump_public_key(public_key))


def _identity(vid):
    user_info = [{"type": messages.VIRTUAL_ID, "value": vid}]
    data = messages.IdentityData({"real_name": HOLDER, "user_info": user_info})
    other_name = {"type_id": messages.IDENTITY_DATA, "value": data.retag({"explicit": 0})}
    return [x509.GeneralName(name="other_name", value=other_name)]


class Issuer:
    """A CA's key and certificate; a root unless it has a parent."""

    def __init__(self, common_name, parent=None):
        self.key = crypto.new_key()
        self.name = _name(common_name)
        self._key_id = {"key_identifier": _key_info(self.key.public_key()).sha1}
        self._serial = 0xA000  # The top bit is set, so serial numbers begin with a zero byte.
        constraints = {"ca": True, "path_len_constraint": 0 if parent else None}
        self.certificate = (parent or self).certify(
            self.name,
            self.key.public_key(),
            {"key_cert_sign", "crl_sign"},
            [_extension("basic_constraints", constraints, critical=True)],
        )

    def certify(self, subject, public_key, usage, extensions, hash_name="sha256"):
        self._serial += 1
        key_info = _key_info(public_key)
        tbs = x509.TbsCertificate({
            "version": "v3",
            "serial_number": self._serial,
            "signature": {"algorithm": f"{hash_name}_rsa"},
            "issuer": self.name,
            "validity": {"not_before": _time(-1), "not_after": _time(365)},
            "subject": subject,
            "subject_public_key_info": key_info,
            "extensions": [
                _extension("authority_key_identifier", self._key_id),
                _extension("key_identifier", key_info.sha1),
                _extension("key_usage", usage, critical=True),
                *extensions,
            ],
        })
        return x509.Certificate({
            "tbs_certificate": tbs,
            "signature_algorithm": tbs["signature"],
            "signature_value": crypto.sign(self.key, tbs.dump(), hash_name),
        })

    def sign_crl(self, entries):
        tbs = crl.TbsCertList({
            "version": "v2",
            "signature": {"algorithm": "sha256_rsa"},
            "issuer": self.name,
            "this_update": _time(-1),
            "next_update": _time(7),
            "revoked_certificates": entries or None,
            "crl_extensions": [
                _extension("authority_key_identifier", self._key_id),
                _extension("crl_number", len(entries)),
            ],
        })
        return crl.CertificateList({
            "tbs_cert_list": tbs,
            "signature_algorithm": tbs["signature"],
            "signature": crypto.sign(self.key, tbs.dump(), "sha256"),
        })


class Authority:
    NAME = "VeltrimTestCA"

    def __init__(self, crl_url):
        self.root = Issuer("VeltrimTestRoot")
        self.issuer = Issuer(self.NAME, self.root)
        self._crl_url = crl_url
        self._valid = {}
        self._crl_entries = []

    def issue(self, public_key, usage, vid, hash_name):
        location = [x509.GeneralName(name="uniform_resource_identifier", value=self._crl_url)]
        extensions = [
            _extension("certificate_policies", [{"policy_identifier": POLICY}]),
            _extension("subject_alt_name", _identity(vid)),
            _extension("crl_distribution_points", [{"distribution_point": {"full_name": location}}]),
        ]
        subject = _name(HOLDER, "개인")
        certificate = self.issuer.certify(subject, public_key, usage, extensions, hash_name)
        self._valid[certificate.serial_number] = certificate
        return certificate

    def find(self, serial):
        """The certificate, if it was issued here and is not revoked."""
        return self._valid.get(serial)

    def revoke(self, serial, reason):
        if self._valid.pop(serial, None) is not None:
            self._crl_entries.append({
                "user_certificate": serial,
                "revocation_date": _time(-1),
                "crl_entry_extensions": [_extension("crl_reason", reason)],
            })

    def crl(self):
        return self.issuer.sign_crl(self._crl_entries).dump()
