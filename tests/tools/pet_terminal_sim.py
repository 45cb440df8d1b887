#!/usr/bin/python3
"""A PET card terminal of the QV7300/ZP2000 kind on a pseudo-terminal, for
trying the program without the device.

Opens a pseudo-terminal, writes its device path to LINKFILE (put it into
Hanvara.ini: [SerialPorts] COM1=<path>), acknowledges every command frame and
answers ENQ with "P", or with the card's track for a read command.

  pet_terminal_sim.py LINKFILE [--card NUMBER:ISSUECOUNT:LASTLINE | --blank]
  pet_terminal_sim.py LINKFILE --swipe     (a swipe reader: each line read from
                                            standard input is sent with a CR)

A card counts as inserted while the flag file of fake_dsr.c exists (see
fake_dsr.c: pseudo-terminals have no modem lines).
"""
import os
import select
import sys


def framed(body: bytes) -> bytes:
    check = 0
    for b in body + b"\x03":
        check ^= b
    return b"\x02" + body + b"\x03" + bytes([check])


def main() -> None:
    link = sys.argv[1]
    card = b"P0000" + b" " * 39
    if len(sys.argv) > 3 and sys.argv[2] == "--card":
        number, issue, line = sys.argv[3].split(":")
        card = (b"P0000" + b"1001" + number.encode() + issue.encode() + line.encode() + b"000000"
                + b"2612010000000" + b"0000000")
    master, slave = os.openpty()
    with open(link, "w") as f:
        f.write(os.ttyname(slave))
    if len(sys.argv) > 2 and sys.argv[2] == "--swipe":
        for line in sys.stdin:
            os.write(master, line.strip().encode() + b"\r")
        return
    frame = b""
    after_etx = False
    last = b""
    log = sys.stdout
    while True:
        select.select([master], [], [])
        try:
            data = os.read(master, 256)
        except OSError:
            continue
        for b in data:
            byte = bytes([b])
            if after_etx:
                frame += byte
                after_etx = False
                last = frame
                frame = b""
                log.write("<- %r\n" % last)
                os.write(master, b"\x06")
            elif byte == b"\x02":
                frame = byte
            elif frame:
                frame += byte
                after_etx = byte == b"\x03"
            elif byte == b"\x05":
                reply = framed(card) if last[1:4] == b"C61" else framed(b"P")
                log.write("-> %r\n" % reply)
                os.write(master, reply)
        log.flush()


if __name__ == "__main__":
    main()
