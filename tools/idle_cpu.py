#!/usr/bin/env python3
"""How much of a core the game costs on a screen left alone, in a window.

Starts the game windowed on the X display in DISPLAY (an Xvfb for instance) at one scene, lets it
settle, optionally taps once (through the XTEST extension, as a player's click), and then counts
the processor time the game and the X server use over a stretch of wall time:

    tools/idle_cpu.py --scene Home
    tools/idle_cpu.py --scene fall_1
    tools/idle_cpu.py --scene fall_3 --tap 270,600        # a tap at a window point, then rest
    tools/idle_cpu.py --scene Home --grab home.png         # and what the window shows at the end

Prints one line per process: "douse 3.1 % of a core, X server 0.4 %". The player's data lives in a
fresh folder that has been through the first start (so Home is Home, not the first level).
"""
import argparse
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time
import struct
import zlib


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields of the line
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def x_server_pid(display):
    number = display.split(":")[1].split(".")[0]
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if args and os.path.basename(args[0]).startswith(b"X") and f":{number}".encode() in args:
            return int(pid)
    return None


def tap(x, y, width, height):
    """Clicks at (x, y) of a window of width × height centred on the screen (where the game puts it)."""
    xlib, display = open_display()
    xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
    screen = xlib.XDefaultScreen(display)
    left = (xlib.XDisplayWidth(display, screen) - width) // 2
    top = (xlib.XDisplayHeight(display, screen) - height) // 2
    xtst.XTestFakeMotionEvent(display, screen, left + x, top + y, 0)
    xlib.XFlush(display)
    time.sleep(0.1)
    xtst.XTestFakeButtonEvent(display, 1, True, 0)
    xlib.XFlush(display)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(display, 1, False, 0)
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)


def open_display():
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("idle_cpu: cannot open the display")
    return xlib, ctypes.c_void_p(display)


def grab(path, width, height):
    """Saves what the screen shows where the game's centred window is, as a PNG."""
    xlib, display = open_display()
    screen = xlib.XDefaultScreen(display)
    left = (xlib.XDisplayWidth(display, screen) - width) // 2
    top = (xlib.XDisplayHeight(display, screen) - height) // 2
    xlib.XRootWindow.restype = ctypes.c_ulong
    root = xlib.XRootWindow(display, screen)
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetPixel.restype = ctypes.c_ulong
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    image = xlib.XGetImage(display, root, left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            p = xlib.XGetPixel(image, x, y)
            rows += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255))
    xlib.XCloseDisplay(display)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--douse", default=os.path.join(here, "..", "build", "release", "douse"))
    parser.add_argument("--scene", required=True)
    parser.add_argument("--tap", help="X,Y in window points, tapped once the scene has settled")
    parser.add_argument("--settle", type=float, default=3, help="seconds before counting (default 3)")
    parser.add_argument("--seconds", type=float, default=20, help="seconds counted (default 20)")
    parser.add_argument("--window", default="540x960")
    parser.add_argument("--grab", help="PNG file for what the window shows once counted")
    args = parser.parse_args()
    display = os.environ.get("DISPLAY")
    if not display:
        sys.exit("idle_cpu: set DISPLAY to the X display to run on")
    width, height = (int(v) for v in args.window.split("x"))

    with tempfile.TemporaryDirectory(prefix="douse-idle-") as data:
        # The first start stores the version: from then on the player is a returning one.
        subprocess.run([args.douse, "--headless", "--data-dir", data, "--until-scene", "fall_1"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        game = subprocess.Popen([args.douse, "--scene", args.scene, "--data-dir", data, "--window", args.window],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(args.settle)
            if args.tap:
                x, y = (int(v) for v in args.tap.split(","))
                tap(x, y, width, height)
                time.sleep(0.5)
            server = x_server_pid(display)
            game_before = cpu_seconds(game.pid)
            server_before = cpu_seconds(server) if server else 0
            started = time.monotonic()
            time.sleep(args.seconds)
            wall = time.monotonic() - started
            game_used = cpu_seconds(game.pid) - game_before
            server_used = (cpu_seconds(server) - server_before) if server else None
            if args.grab:
                grab(args.grab, width, height)
        finally:
            game.send_signal(signal.SIGTERM)
            game.wait(timeout=10)
    line = f"{args.scene}{' after a tap' if args.tap else ''}: douse {100 * game_used / wall:.1f} % of a core"
    if server_used is not None:
        line += f", X server {100 * server_used / wall:.1f} %"
    print(line)


if __name__ == "__main__":
    main()
