#!/usr/bin/python3
"""Card terminals on a pseudo-terminal, for trying the program without the
devices.

  pet_terminal_sim.py LINKFILE MODE [CARD]

Opens a pseudo-terminal and writes its device path to LINKFILE (put it into
Hanvara.ini: [SerialPorts] COM1=<path>). MODE:

  qv     a QV7300/ZP2000 terminal: ACK to every command frame, "P" to ENQ, the
         card's track to a read. A card counts as inserted while the flag file
         of fake_dsr.c exists (pseudo-terminals have no modem lines).
  kb     a KB101S terminal: a card comes in (status "P6100") each time the file
         LINKFILE.card appears (it is removed); every command is answered.
  tp     a TP3700 card printer: identity 01001, "oW" to issue and print, a card
         comes in each time LINKFILE.card appears.
  swipe  a swipe reader: each line read from standard input is sent with a CR.

CARD is NUMBER:ISSUECOUNT:LASTLINE for an issued card, else a blank card.
"""
import os
import select
import sys


def framed(body: bytes, with_stx: bool = False) -> bytes:
    check = 0x02 if with_stx else 0
    for b in body + b"\x03":
        check ^= b
    return b"\x02" + body + b"\x03" + bytes([check])


def main() -> None:
    link, mode = sys.argv[1], sys.argv[2]
    card = sys.argv[3].split(":") if len(sys.argv) > 3 else None
    master, slave = os.openpty()
    with open(link, "w") as f:
        f.write(os.ttyname(slave))
    if mode == "swipe":
        for line in sys.stdin:
            os.write(master, line.strip().encode() + b"\r")
        return
    log = sys.stdout
    frame, after_etx, last = b"", False, b""

    def send(data: bytes) -> None:
        log.write("-> %r\n" % data)
        os.write(master, data)

    def command(body: bytes) -> None:
        log.write("<- %r\n" % body)
        name = body[:3]
        if mode == "kb":
            if name == b"C61":
                track = b"1" + (card[0] + card[1] + card[2]).encode() if card else b""
                send(b"\x02P3000" + track + b"\x03" if card else b"\x02P6002\x03")
            elif name not in (b"C00", b"C14", b"C70"):
                send(b"\x02P0000\x03")
        elif mode == "tp":
            if body[:1] == b"O":
                send(framed(b"i01001", True))
            elif body[:1] in (b"I", b"P"):
                send(framed(b"oW", True))

    while True:
        ready, _, _ = select.select([master], [], [], 0.5)
        if os.path.exists(link + ".card") and mode in ("kb", "tp"):
            os.remove(link + ".card")
            if mode == "kb":
                send(b"\x02P6100\x03")
            elif card:
                data = b"1" + str(int(card[1]) % 10).encode() + b"00000" + card[0].rjust(7, "0").encode()
                send(framed(b"r" + data + str(int(card[2]) + 4).rjust(2, "0").encode() + b"00000000", True))
            else:
                send(framed(b"j", True))
        if not ready:
            continue
        try:
            data = os.read(master, 512)
        except OSError:
            continue
        for b in data:
            byte = bytes([b])
            if after_etx:
                after_etx = False
                last = frame[1:-1]
                frame = b""
                if mode == "qv":
                    log.write("<- %r\n" % last)
                    os.write(master, b"\x06")
                else:
                    command(last)
            elif byte == b"\x02":
                frame = byte
            elif frame:
                frame += byte
                if byte == b"\x03" and mode == "kb":
                    command(frame[1:-1])
                    frame = b""
                else:
                    after_etx = byte == b"\x03"
            elif byte == b"\x05" and mode == "qv":
                track = b""
                if card:
                    track = (b"1001" + card[0].encode() + card[1].encode() + card[2].encode() + b"000000"
                             + b"2612010000000" + b"0000000")
                send(framed(b"P0000" + track if card else b"P0000" + b" " * 39) if last[:3] == b"C61"
                     else framed(b"P"))
        log.flush()


if __name__ == "__main__":
    main()
