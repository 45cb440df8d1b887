"""Drives the real program on an X display with xdotool, as a keyboard does.

Keys go to the window that has the X input focus. Without a window manager
the focus does not come back to a window after a modal dialog over it
closes, so every step first focuses the window it types into, by title.
"""

import os
import re
import shutil
import sqlite3
import subprocess
import time

DEFAULT_WAIT = 15.0


class ScenarioFailure(AssertionError):
    pass


def xdotool(*args):
    done = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    return done.stdout.strip()


class Program:
    """The program under test in a fresh home folder."""

    def __init__(self, executable, home):
        self.executable = executable
        self.home = home
        self.process = None

    def start(self):
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)  # a real window on the X display
        env["LANG"] = env.get("LANG", "C.UTF-8")
        # A runtime folder of its own: the one-copy-per-user lock lives there,
        # so scenarios (and a program the user runs) do not stop each other.
        runtime = os.path.join(self.home, ".runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env["XDG_RUNTIME_DIR"] = runtime
        self.process = subprocess.Popen(
            [self.executable, "--home", self.home],
            env=env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
        )

    def windows(self):
        found = xdotool("search", "--onlyvisible", "--pid", str(self.process.pid))
        return [w for w in found.split() if w]

    def window(self, title=None, wait=DEFAULT_WAIT):
        """The visible window whose title starts with `title` (any window when
        None); of several, the newest (a file chooser over the window of the
        same title that opened it)."""
        pattern = None if title is None else re.compile("^" + re.escape(title) + r"( \S .*)?$")
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            self.check_running()
            found = [w for w in self.windows() if pattern is None or pattern.match(xdotool("getwindowname", w))]
            if found:
                return max(found, key=int)
            time.sleep(0.1)
        names = [xdotool("getwindowname", w) for w in self.windows()]
        raise ScenarioFailure(f"no window {title!r} (open: {names})")

    def gone(self, title, wait=DEFAULT_WAIT):
        pattern = re.compile("^" + re.escape(title) + r"( \S .*)?$")
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            names = [xdotool("getwindowname", w) for w in self.windows()]
            if not any(pattern.match(n) for n in names):
                return
            time.sleep(0.1)
        raise ScenarioFailure(f"window {title!r} is still open")

    def focus(self, title=None):
        wid = self.window(title)
        xdotool("windowfocus", "--sync", wid)
        time.sleep(0.15)
        return wid

    def keys(self, title, *keys):
        """Presses keys (xdotool names: Return, F9, alt+s, ctrl+a) in the window."""
        self.focus(title)
        for key in keys:
            xdotool("key", key)
            time.sleep(0.12)
        time.sleep(0.2)

    def type(self, title, text):
        """Types text. Characters outside the keyboard map (Hangul) are first
        given keys of their own, so that xdotool need not remap a key while
        typing: the program could read such a key under the old map."""
        self._map_keys(text)
        self.focus(title)
        xdotool("type", "--delay", "80", "--", text)
        time.sleep(0.3)

    def _map_keys(self, text):
        if not hasattr(self, "_mapped"):
            self._mapped = set()
            listing = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True).stdout
            self._free = [int(line.split()[1]) for line in listing.splitlines() if line.strip().endswith("=")]
        new = sorted({c for c in text if not c.isascii()} - self._mapped)
        if not new:
            return
        if len(new) > len(self._free):
            raise ScenarioFailure("no free key codes left for the characters to type")
        lines = []
        for char in new:
            code = self._free.pop()
            lines.append(f"keycode {code} = U{ord(char):04X} U{ord(char):04X}")
            self._mapped.add(char)
        subprocess.run(["xmodmap", "-"], input="\n".join(lines) + "\n", text=True, check=True)
        time.sleep(0.5)  # the program reads the new map before the first key

    def check_running(self):
        if self.process.poll() is not None:
            err = self.process.stderr.read().decode(errors="replace")
            raise ScenarioFailure(f"the program ended with {self.process.returncode}: {err[-2000:]}")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Store:
    """Reads the program's database while it runs (SQLite in WAL mode)."""

    def __init__(self, path):
        self.path = path

    def rows(self, sql, *args):
        with sqlite3.connect(f"file:{self.path}?mode=ro", uri=True, timeout=5) as db:
            return db.execute(sql, args).fetchall()

    def value(self, sql, *args):
        rows = self.rows(sql, *args)
        return rows[0][0] if rows else None

    def execute(self, sql, *args):
        with sqlite3.connect(self.path, timeout=5) as db:
            db.execute(sql, args)


def expect(actual, expected, what):
    if actual != expected:
        raise ScenarioFailure(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok - {what}: {actual!r}", flush=True)


MAIN = "고객관리"


def sign_in(app, first_start=True, confirm="Return"):
    """The master signs in, `confirm` pressed in the password; a first start
    on a fresh home first asks about looking for new versions: no."""
    if first_start:
        app.window("미용실 관리", wait=30)
        app.keys("미용실 관리", "n")
    app.window("사용자 로그인", wait=30)
    app.keys("사용자 로그인", "Return")  # the master user is offered; on to the password
    app.type("사용자 로그인", "5173")
    app.keys("사용자 로그인", confirm)
    app.window(MAIN, wait=30)


def first_start(program, home):
    """Starts the program once on a fresh home and signs in: the first start
    makes the settings file and the data folder, so that rows and settings
    can be put in before the next start."""
    app = Program(program, home)
    app.start()
    try:
        sign_in(app)
    finally:
        app.stop()


def expect_kept_takings(store, what):
    """The day's takings kept beside the rows (DayTotal) equal what the visits and sales add up to."""
    kept = store.rows('SELECT "Source", "Item", "Cnt", "Amount" FROM "DayTotal" WHERE "Cnt" <> 0 ORDER BY 1, 2')
    from_rows = store.rows(
        "SELECT s, i, COUNT(*), SUM(a) FROM ("
        "SELECT 'P' AS s, COALESCE(\"paygubun\", '') AS i, COALESCE(\"Pay\", 0) AS a FROM \"Inout\" "
        "WHERE \"Gjong\" = '시술' UNION ALL SELECT 'T', COALESCE(\"HairStyle\", ''), COALESCE(\"Pay\", 0) "
        "FROM \"Inout\" WHERE \"Gjong\" = '시술' UNION ALL SELECT 'S', COALESCE(\"Paygubun\", ''), "
        "COALESCE(\"InPay\", 0) FROM \"Sales\") GROUP BY s, i ORDER BY 1, 2"
    )
    expect(kept, from_rows, what)


def wait_for(condition, what, wait=DEFAULT_WAIT):
    """Waits until condition() gives something true, and returns it."""
    deadline = time.monotonic() + wait
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise ScenarioFailure(f"waited in vain for {what}")


def screenshot(name):
    """Saves the display as docs' screenshot `name` when HANVARA_SCREENSHOTS names a folder."""
    folder = os.environ.get("HANVARA_SCREENSHOTS")
    if folder and shutil.which("import"):
        time.sleep(0.8)
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)], check=False)


def open_menu_entry(app, menu, entry):
    """Opens an entry of the main window's menu bar by keys: Alt gives the
    bar the keys, Right moves to menu number `menu` (from 0: 관리 메뉴, 기초
    항목, 자료관리, 도움말), Down opens it on its first entry, and each further
    Down moves on (disabled entries are skipped: count only enabled ones)."""
    app.keys(MAIN, "alt", *(["Right"] * menu), "Down", *(["Down"] * entry), "Return")


def failed(home, failure):
    """Prints a failed step with a screenshot of the display; the exit code."""
    print(f"not ok - {failure}", flush=True)
    shot = os.path.join(home, "failure.png")
    os.system(f"import -window root {shot} 2>/dev/null")
    print(f"screen: {shot}", flush=True)
    return 1


def run_scenario(program, steps, sign_in_key="Return", prepare=None):
    """Starts the program on a fresh home, signs in (pressing `sign_in_key`
    in the password), runs steps(app, store, home) and stops it; on a
    failure prints it with a screenshot. Returns the exit code. With
    `prepare`, a first start makes the store, prepare(store, home) puts rows
    and files in, and the program starts again for the steps."""
    import tempfile

    home = tempfile.mkdtemp(prefix="hanvara-scenario-")
    app = Program(program, home)
    store = Store(os.path.join(home, "Data", "Hanvara.sqlite3"))
    if prepare:
        first_start(program, home)
        prepare(store, home)
    app.start()
    try:
        sign_in(app, first_start=not prepare, confirm=sign_in_key)
        steps(app, store, home)
    except ScenarioFailure as failure:
        return failed(home, failure)
    finally:
        app.stop()
    print("1 passed, 0 failed")
    return 0
