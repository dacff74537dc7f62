#!/usr/bin/env python3
"""A stand-in for the connect service, for the web-request tests.

Listens on 127.0.0.1 on a port the system picks, writes that port into
--port-file once it listens, and answers each POST with the next entry of
the script (a JSON list; the last entry repeats). Every request is appended
to --log as one JSON line: {"t": seconds, "path": ..., "fields": [[k, v], ...]}.
With --tls DIR it makes a throwaway certificate authority in DIR (ca.pem)
and a server certificate for 127.0.0.1 signed by it, and speaks https.
Ends by itself after --lifetime seconds.

Script entries:
  {"status": "OK", "payload": "..."}    a well-formed reply
  {"raw": "..."}                        the body as given
  {"status": ..., "digest_suffix": "\\n"} a well-formed reply with text after the digest line
  {"redirect": "http://..."}            302 to the address
  {"huge": n}                           a body of n bytes
  {"bomb": n}                           a well-formed reply whose text inflates to n bytes
  {"delay": s, ...}                     wait s seconds before answering
"""
import argparse, base64, hashlib, http.server, json, os, ssl, subprocess, threading, time, urllib.parse, zlib


def b64url(data):
    return base64.urlsafe_b64encode(data).decode().rstrip("=")


def reply_body(text, digest_suffix=""):
    raw = text.encode()
    return "X" + b64url(zlib.compress(raw, 9)) + "\n" + b64url(hashlib.md5(raw).digest()) + digest_suffix


def make_authority(folder):
    def run(*args):
        subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True)
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "1", "-subj", "/CN=Tidewell test authority",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1")
    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-out", "server.pem", "-days", "1", "-extfile", "server.ext")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--tls")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()

    with open(args.script) as f:
        script = json.load(f)
    state = {"next": 0}
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *unused):
            pass

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length).decode()
            with lock:
                entry = script[min(state["next"], len(script) - 1)]
                state["next"] += 1
                with open(args.log, "a") as log:
                    log.write(json.dumps({"t": time.monotonic(), "path": self.path,
                                          "fields": urllib.parse.parse_qsl(body, keep_blank_values=True)}) + "\n")
            time.sleep(entry.get("delay", 0))
            if "redirect" in entry:
                self.send_response(302)
                self.send_header("Location", entry["redirect"])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if "raw" in entry:
                data = entry["raw"].encode()
            elif "huge" in entry:
                data = b"X" * entry["huge"]
            elif "bomb" in entry:
                data = reply_body("OK\n" + "A" * entry["bomb"]).encode()
            else:
                text = entry["status"] + ("\n" + entry["payload"] if "payload" in entry else "")
                data = reply_body(text, entry.get("digest_suffix", "")).encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                pass

        do_GET = do_POST

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.tls:
        make_authority(args.tls)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(args.tls, "server.pem"), os.path.join(args.tls, "server.key"))
        server.socket = context.wrap_socket(server.socket, server_side=True)

    threading.Timer(args.lifetime, server.shutdown).start()
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(args.port_file + ".tmp", args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
