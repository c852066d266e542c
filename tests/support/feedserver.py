#!/usr/bin/env python3
"""A loopback HTTP(S) server for the feed and weather tests, hostile on request.

Prints its port on the first line of standard output, then serves until killed:
  /file/<name>        the file <name> of --root, "{PORT}" replaced by the server's port
  /status/<code>      that status with a small HTML page
  /redirect/<n>       a redirect to /redirect/<n+1>, without end
  /hang               reads the request and never answers
  /huge/<bytes>       that many bytes, without a length (the end is the connection's close)
  /truncated          announces 1000 bytes, sends 10 and closes
Every request's path (query included) is appended to --log, one per line.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def record(self):
        if self.server.log_path:
            with open(self.server.log_path, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")

    def reply(self, code, body, content_type="text/html; charset=utf-8", length=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.record()
        path = self.path.split("?", 1)[0]
        parts = path.strip("/").split("/")
        if parts[0] == "file" and len(parts) == 2:
            name = os.path.basename(parts[1])
            try:
                with open(os.path.join(self.server.root, name), "rb") as source:
                    body = source.read()
            except OSError:
                self.reply(404, b"<html>missing</html>")
                return
            body = body.replace(b"{PORT}", str(self.server.server_address[1]).encode())
            kinds = {".json": "application/json", ".html": "text/html; charset=utf-8"}
            kind = kinds.get(os.path.splitext(name)[1], "application/rss+xml")
            self.reply(200, body, kind)
        elif parts[0] == "status" and len(parts) == 2:
            self.reply(int(parts[1]), b"<html><body>error page</body></html>")
        elif parts[0] == "redirect" and len(parts) == 2:
            self.send_response(302)
            self.send_header("Location", "/redirect/%d" % (int(parts[1]) + 1))
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif parts[0] == "hang":
            self.server.hung.wait()
        elif parts[0] == "huge" and len(parts) == 2:
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.end_headers()
            left = int(parts[1])
            chunk = b"x" * 65536
            try:
                while left > 0:
                    self.wfile.write(chunk[:min(left, len(chunk))])
                    left -= len(chunk)
            except OSError:
                pass
        elif parts[0] == "truncated":
            self.reply(200, b"<rss>trunc", "application/rss+xml", length=1000)
        else:
            self.reply(404, b"<html>no such page</html>")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    parser.add_argument("--log", default="")
    parser.add_argument("--cert", default="")
    parser.add_argument("--key", default="")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.root = args.root
    server.log_path = args.log
    server.hung = threading.Event()
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
