"""The page's static server (tools/play.sh --web serves with it too), and for the tests a
catalog endpoint on the same origin whose answer a test chooses."""
import http.server
import os
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}
    catalog = None  # (status, body) for /catalog/.json, or None: not served

    def do_GET(self):
        if self.path.split("?")[0] == "/catalog/.json" and Handler.catalog:
            status, body = Handler.catalog
            data = body.encode()
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        super().do_GET()

    def end_headers(self):
        # Every build is a new game: the browser asks again rather than keep an old one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(folder, port=0, host="127.0.0.1"):
    """Serves `folder` on a thread; returns the server (its port in server_address)."""
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


if __name__ == "__main__":
    import sys
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    server = serve(os.path.abspath(folder), port, host)
    print(f"Daybrew is served on http://{host}:{server.server_address[1]}/", flush=True)
    threading.Event().wait()
