#!/usr/bin/python3
"""A private SMTP server on 127.0.0.1 for tests and benchmarks (aiosmtpd).

    testsmtp.py <folder> [--tls starttls|implicit] [--require-tls] [--auth USER:PASSWORD]
                         [--behave normal|silent|close]

Listens on a port it picks itself and prints "PORT <n>" once it accepts connections.
With --tls it makes a self-signed certificate for 127.0.0.1 and localhost with openssl
(<folder>/cert.pem, the file a client trusts) and offers STARTTLS, or speaks TLS from
the first byte (implicit, as "smtps" on port 465). --auth requires that log-on (offered
only over TLS when TLS is on). --behave silent accepts connections and never answers;
close sends the greeting and drops the connection at MAIL FROM.

Every message that arrives is parsed with Python's own e-mail package and written to
<folder>/<n>.json (envelope, whether TLS and a log-on were used, the decoded subject,
sender, recipients, body and every attachment saved as <folder>/<n>-<i>.bin) beside the
raw message <n>.eml.
"""
import argparse
import warnings
import asyncio
import email
import email.header
import email.policy
import json
import os
import socket
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def decoded(value):
    return str(email.header.make_header(email.header.decode_header(value))) if value else ""


def write_atomic(path, data):
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        n = self.count
        raw = envelope.original_content or envelope.content
        base = os.path.join(self.folder, str(n))
        write_atomic(base + ".eml", raw)
        message = email.message_from_bytes(raw, policy=email.policy.compat32)
        body = ""
        attachments = []
        for part in message.walk():
            if part.is_multipart():
                continue
            filename = part.get_filename()
            if filename is None and part.get_content_type() == "text/plain" and not body:
                charset = part.get_content_charset() or "us-ascii"
                body = part.get_payload(decode=True).decode(charset)
                continue
            path = "%s-%d.bin" % (base, len(attachments) + 1)
            write_atomic(path, part.get_payload(decode=True) or b"")
            attachments.append({
                "filename": decoded(filename) if filename else "",
                "content_type": part.get_content_type(),
                "encoding": (part.get("Content-Transfer-Encoding") or "").lower(),
                "file": path,
            })
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            # STARTTLS sets session.ssl; a connection in TLS from the start has an ssl_object.
            "tls": session.ssl is not None
                   or server.transport.get_extra_info("ssl_object") is not None,
            "login": session.auth_data.login.decode() if session.authenticated else "",
            "subject": decoded(message.get("Subject")),
            "raw_subject": message.get("Subject", ""),
            "from": decoded(message.get("From")),
            "to": decoded(message.get("To")),
            "date": message.get("Date", ""),
            "message_id": message.get("Message-ID", ""),
            "mime_version": message.get("MIME-Version", ""),
            "body": body,
            "attachments": attachments,
            "defects": [type(d).__name__ for p in message.walk() for d in p.defects],
        }
        write_atomic(base + ".json", json.dumps(record, ensure_ascii=False).encode("utf-8"))
        return "250 OK"


class Closing(Store):
    async def handle_MAIL(self, server, session, envelope, address, options):
        server.transport.abort()
        return "421 closing"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--tls", choices=["starttls", "implicit"])
    parser.add_argument("--require-tls", action="store_true")
    parser.add_argument("--auth")
    parser.add_argument("--behave", choices=["normal", "silent", "close"], default="normal")
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)

    if args.behave == "silent":
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        print("PORT %d" % listener.getsockname()[1], flush=True)
        held = []
        while True:
            connection, _ = listener.accept()
            held.append(connection)  # kept open, never answered

    context = make_certificate(args.folder) if args.tls else None
    handler = Closing(args.folder) if args.behave == "close" else Store(args.folder)

    def authenticator(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword) or not args.auth:
            return AuthResult(success=False, handled=False)
        user, _, password = args.auth.partition(":")
        ok = auth_data.login.decode() == user and auth_data.password.decode() == password
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    warnings.simplefilter("ignore")
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def factory():
        return SMTP(handler, hostname="localhost", loop=loop, data_size_limit=None,
                    tls_context=context if args.tls == "starttls" else None,
                    require_starttls=args.require_tls and args.tls == "starttls",
                    authenticator=authenticator if args.auth else None,
                    auth_required=bool(args.auth),
                    # Over implicit TLS the whole connection is encrypted already.
                    auth_require_tls=args.tls == "starttls")

    server = loop.run_until_complete(loop.create_server(
        factory, "127.0.0.1", 0, ssl=context if args.tls == "implicit" else None))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
