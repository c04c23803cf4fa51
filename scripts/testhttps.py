#!/usr/bin/python3
"""A private HTTPS server on 127.0.0.1 for tests.

    testhttps.py <folder> <certificate.pem> <key.pem>

Serves the files of <folder> over TLS with the given certificate, on a port it picks itself,
and prints "PORT <n>" once it accepts connections. A request for a path P for which the file
P.redirect exists is answered "302 Found" with the Location that file holds, so a test can
send a client on to another address (another scheme, another server).
"""
import http.server
import os
import ssl
import sys


def main():
    folder, certificate, key = sys.argv[1:4]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def send_head(self):
            redirect = self.translate_path(self.path) + ".redirect"
            if os.path.isfile(redirect):
                with open(redirect, encoding="utf-8") as f:
                    location = f.read().strip()
                self.send_response(302)
                self.send_header("Location", location)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            return super().send_head()

        def log_message(self, format, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
