#!/usr/bin/python3
"""Usage: real_start.py PROGRAM HOME

Starts the real program on the X display of DISPLAY with the program folder
HOME (a data set made by hanvara_datagen, the master's password the first
one), and prints two times in milliseconds: from the launch until the sign-in
window is visible, and from the Enter that confirms the password until the
register window is visible. The typing in between is left out of both. The
program is then ended. Run it under farm-bench for the CPU time and the peak
memory of the whole process, e.g.

  xvfb-run -a -s "-screen 0 1280x800x24" farm-bench -n 5 -- \\
      bench/startup/real_start.py build/src/hanvara /tmp/big
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "scenario"))
from keyboard import MAIN, Program, xdotool  # noqa: E402


def visible(app, title):
    for wid in app.windows():
        if xdotool("getwindowname", wid).startswith(title):
            return True
    return False


def wait_visible(app, title, wait=60.0):
    deadline = time.monotonic() + wait
    while time.monotonic() < deadline:
        app.check_running()
        if visible(app, title):
            return time.monotonic()
        time.sleep(0.005)
    raise SystemExit(f"no window {title!r}")


def main():
    program, home = sys.argv[1], sys.argv[2]
    app = Program(program, home)
    launched = time.monotonic()
    app.start()
    try:
        signed_in_shown = wait_visible(app, "사용자 로그인")
        app.keys("사용자 로그인", "Return")
        app.type("사용자 로그인", "5173")
        app.focus("사용자 로그인")
        confirmed = time.monotonic()
        xdotool("key", "Return")
        register_shown = wait_visible(app, MAIN)
        print(
            f"launch to sign-in window {1000 * (signed_in_shown - launched):.0f} ms, "
            f"Enter to register {1000 * (register_shown - confirmed):.0f} ms",
            flush=True,
        )
    finally:
        app.stop()


if __name__ == "__main__":
    main()
