"""The two loopback ports, and the base directory that describes the CA to the chain verifiers."""

import select
import socket
import traceback
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qsl, urlsplit

from .authority import Authority
from .profile import AUTH_CODE, REFERENCE, Profile
from .session import Session

HOST = "127.0.0.1"
PATIENCE = 120  # Seconds; a client under a sanitizer is slow to make its keys.

CERTINFO = """\
[cn={name}]
CERTDEPTH=2
CA01_DN=cn={name},ou=Test PKI,o=Veltrim,c=KR
CA01_URL={url}/ca.der
CA01_PATH={folder}/ca.der
CA02_DN=cn=VeltrimTestRoot,ou=Test PKI,o=Veltrim,c=KR
CA02_URL={url}/root.der
CA02_PATH={folder}/root.der
USER_CRL_PATH={folder}/cached.crl
"""


class Server:
    def __init__(self, folder):
        self._cmp = socket.create_server((HOST, 0))
        self._http = socket.create_server((HOST, 0))
        self._url = f"http://{HOST}:{self._http.getsockname()[1]}"
        self._authority = Authority(f"{self._url}/ca.crl")
        self._profile = Profile()
        self._report = []
        self._folder = folder
        self._certificates = {
            "ca.der": self._authority.issuer.certificate.dump(),
            "root.der": self._authority.root.certificate.dump(),
        }
        for name, certificate in self._certificates.items():
            (folder / name).write_bytes(certificate)
        conf = CERTINFO.format(name=Authority.NAME, url=self._url, folder=folder)
        (folder / "Certinfo.conf").write_text(conf)

    def environment(self):
        return {
            "VRPKI_TEST_CA_PORT": str(self._cmp.getsockname()[1]),
            "VRPKI_TEST_CA_REFERENCE": REFERENCE,
            "VRPKI_TEST_CA_AUTH_CODE": AUTH_CODE,
            "VRPKI_TEST_CA_URL": self._url,
            "VRPKI_TEST_CA_DIR": str(self._folder),
        }

    def serve(self):
        while True:
            ready, _, _ = select.select([self._cmp, self._http], [], [])
            listener = self._cmp if self._cmp in ready else self._http
            connection, address = listener.accept()
            with connection:
                try:
                    self._handle(listener, connection, address)
                except Exception as error:
                    traceback.print_exc()
                    self._report.append(f"the CA failed: {error!r}")

    def get(self, path, query):
        """The body of an HTTP answer; None for an unknown path."""
        if path == "configure":
            self._profile, self._report = Profile(**query), []
            return b"configured"
        if path == "report":
            report, self._report = self._report, []
            return (", ".join(report) or "no connection").encode()
        return self._authority.crl() if path == "ca.crl" else self._certificates.get(path)

    def _handle(self, listener, connection, address):
        connection.settimeout(PATIENCE)
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, True)
        if listener is self._cmp:
            self._report += Session(connection, self._authority, self._profile).run()
        else:
            _HttpRequest(connection, address, self)


class _HttpRequest(BaseHTTPRequestHandler):
    def do_GET(self):
        url = urlsplit(self.path)
        body = self.server.get(url.path[1:], dict(parse_qsl(url.query, keep_blank_values=True)))
        if body is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", len(body))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass
