"""Two counters on one PostgreSQL store, on a real keyboard.

Two copies of the real program, each with a program folder of its own whose
aliases.ini names the same database of the test run's PostgreSQL server
(HANVARA_TEST_PG), run side by side on one X display. Both open the entry
of a new customer at the same moment and store it: they get different
numbers, the second told so. A treatment typed at the first counter reaches
the second at once: the second program reads its lists again within a
second (seen in the server's activity of the second program's connection,
which is otherwise idle). The rows are checked with psql.

Usage: counters_day.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from keyboard import MAIN, Program, ScenarioFailure, expect, failed, screenshot, sign_in, xdotool

ENTRY = "고객정보 [등록/수정]"


class Server:
    """The test run's PostgreSQL server, through psql on its socket."""

    def __init__(self, folder):
        values = {}
        with open(os.path.join(folder, "server.env"), encoding="utf-8") as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                values[key] = value
        self.socket, self.port, self.user = values["SOCKET"], values["PORT"], values["USER"]
        self.psql = shutil.which("psql") or "/usr/lib/postgresql/15/bin/psql"
        self.database = "postgres"

    def rows(self, sql):
        done = subprocess.run(
            [self.psql, "-h", self.socket, "-p", self.port, "-U", self.user, "-d", self.database,
             "-X", "-A", "-t", "-F", "|", "-v", "ON_ERROR_STOP=1", "-c", sql],
            capture_output=True, text=True,
        )
        if done.returncode != 0:
            raise ScenarioFailure(f"psql: {done.stderr.strip()}")
        return [tuple(line.split("|")) for line in done.stdout.splitlines() if line]

    def value(self, sql):
        rows = self.rows(sql)
        return rows[0][0] if rows else None


def counter_home(server, database):
    home = tempfile.mkdtemp(prefix="hanvara-counter-")
    with open(os.path.join(home, "aliases.ini"), "w", encoding="utf-8") as f:
        f.write(
            f"[Tolmar88]\nDRIVER=QPSQL\nHOST={server.socket}\nPORT={server.port}\n"
            f"DATABASE={database}\nUSER={server.user}\nPATH={os.path.join(home, 'Data')}\n"
        )
    return home


def open_new_customer(app, name):
    app.keys(MAIN, "Insert")
    app.type("신규고객등록", name)
    app.keys("신규고객등록", "Return")
    app.window(ENTRY)


def both_register_at_once(first, second, server):
    open_new_customer(first, "김하나")
    open_new_customer(second, "이두리")
    # Both entries are open and offer the same next number; the first stores it.
    first.keys(ENTRY, "F9")
    first.gone(ENTRY)
    second.keys(ENTRY, "F9")
    second.gone(ENTRY)
    second.keys("미용실 관리", "Return")  # "... 다른 곳에서 등록되어 [00002] 번으로 등록했습니다."
    expect(
        server.rows('SELECT "Gono", "Name" FROM "GoMast" ORDER BY "Gono"'),
        [("00001", "김하나"), ("00002", "이두리")],
        "two counters registering at once get different numbers",
    )


def second_counters_last_statement(server, since):
    """When the second program's connections last started a statement; its
    connections are those the server opened after `since`."""
    return server.value(
        "SELECT EXTRACT(EPOCH FROM MAX(query_start)) FROM pg_stat_activity "
        f"WHERE datname = current_database() AND backend_start >= '{since}' AND pid <> pg_backend_pid()"
    )


def treatment_reaches_the_other_counter(first, server, second_started):
    idle_since = float(second_counters_last_statement(server, second_started))
    time.sleep(1.5)
    expect(
        float(second_counters_last_statement(server, second_started)) == idle_since,
        True,
        "the second counter is idle meanwhile",
    )
    first.keys(MAIN, "F1")
    first.window("컷트")
    first.keys("컷트", "Return")  # the first item
    first.window("시술")
    first.keys("시술", "Return", "Return")  # visitor, kind
    first.type("시술", "20000")
    first.keys("시술", "Return", "Return", "Return", "Return", "Return")  # on to "확인"
    pressed = float(server.value("SELECT EXTRACT(EPOCH FROM clock_timestamp())"))
    xdotool("key", "Return")
    first.gone("시술")
    expect(
        server.rows('SELECT "Gono", "HairGubun", "Pay" FROM "Inout"'),
        [("00001", "컷트", "20000")],
        "treatment recorded at the first counter",
    )
    deadline = time.monotonic() + 3
    reacted = None
    while time.monotonic() < deadline:
        last = float(second_counters_last_statement(server, second_started))
        if last > pressed:
            reacted = last
            break
        time.sleep(0.05)
    if reacted is None:
        raise ScenarioFailure("the second counter did not read its lists again")
    print(f"the second counter followed {reacted - pressed:.2f} s after the key", flush=True)
    expect(reacted - pressed < 1.0, True, "the second counter reads its lists again within a second of the key")
    screenshot("counters_day.png")


def counters_day(program):
    server = Server(os.environ["HANVARA_TEST_PG"])
    database = f"counters_{os.getpid()}"
    server.rows(f"CREATE DATABASE {database} TEMPLATE template0 ENCODING 'UTF8'")
    server.database = database
    first = Program(program, counter_home(server, database))
    second = Program(program, counter_home(server, database))
    try:
        first.start()
        sign_in(first)  # the first start creates the tables in the empty database
        second_started = server.value("SELECT clock_timestamp()")
        second.start()
        sign_in(second)
        both_register_at_once(first, second, server)
        treatment_reaches_the_other_counter(first, server, second_started)
    except ScenarioFailure as failure:
        return failed(first.home, failure)
    finally:
        second.stop()
        first.stop()
        server.database = "postgres"
        server.rows(f"DROP DATABASE IF EXISTS {database} WITH (FORCE)")
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(counters_day(sys.argv[1]))
