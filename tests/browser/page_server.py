"""The program's remote server over a scripted run (hv_page_server), on a
loopback port: the test sets the state, the pages see it over the real HTTP
and WebSocket code, and the commands the run accepted are recorded."""
import json
import subprocess
import sys
import threading

BINARY = None  # set by the test's command line
TOKEN = "t0ken-of-the-browser-tests"


def initial_state():
    return {"state": "ready", "mode": "down", "display": "00:05:00", "h": 0, "m": 5, "s": 0,
            "overtime": False, "phase": "0", "stage": {"number": 1, "name": "开场"},
            "stages": ["开场", "立论", "", "", "", "", "", ""], "note": "",
            "message": "", "titles": ["Velkaro工作室", "顶端标题第二行"],
            "colors": {"time": "#00ff00", "background": ["#000080", "#000000"]}}


class PageServer:
    def __init__(self, port=0, viewer_needs_token=False):
        args = [BINARY, str(port), TOKEN] + (["viewer-needs-token"] if viewer_needs_token else [])
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        first = self.process.stdout.readline().split()
        if len(first) != 2 or first[0] != "port":
            raise RuntimeError("hv_page_server did not start: %r" % first)
        self.port = int(first[1])
        self.commands = []
        self.state = {}
        threading.Thread(target=self._read, daemon=True).start()
        self.set(**initial_state())

    def _read(self):
        for line in self.process.stdout:
            parts = line.rstrip("\n").split(" ", 2)
            if parts[0] == "command":
                self.commands.append((parts[1], json.loads(parts[2])))
        self.process.stdout.close()

    def url(self, path="/"):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def set(self, **changes):
        self.state.update(changes)
        self.process.stdin.write(json.dumps(changes, ensure_ascii=False) + "\n")
        self.process.stdin.flush()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process.stdin.close()


if __name__ == "__main__":
    BINARY = sys.argv[1]
    server = PageServer(int(sys.argv[2]) if len(sys.argv) > 2 else 0)
    print(server.url(), flush=True)
    server.process.wait()
