#!/usr/bin/env python3
"""Plays one whole 1-key round of the piano-key game headless, as a child would: it opens the
game from the home screen, picks a song, and whenever the song stops for a key (the lowest
falling key sits on the stop zone, or the song is over and the keys stand still) it reads the
key's lane from the scene dump and taps the piano key under it, until the celebration shows.

    tools/play_pianokey_round.py build/release/main/playband out/pianokey [--song 1]

Screenshots, the dumps, the log and the audio of the whole run (round.wav) go into the output
folder. Exits 1 when the round did not reach its celebration.
"""
import argparse
import json
import os
import subprocess
import sys

KEY = "Falling Key(Clone)"


class App:
    def __init__(self, playband, out, seed):
        os.makedirs(out, exist_ok=True)
        self.out = out
        self.proc = subprocess.Popen(
            [playband, "--headless", "--seed", str(seed), "--data-dir", os.path.join(out, "data"),
             "--script", "-", "--out", out, "--audio-out", os.path.join(out, "round.wav")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def do(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline().strip()
        if reply != "ok":
            raise RuntimeError(f"{line}: {reply or 'the app stopped'}")

    def dump(self, name="state.json"):
        self.do("dump " + name)
        with open(os.path.join(self.out, name)) as f:
            return json.load(f)

    def close(self):
        self.proc.stdin.close()
        return self.proc.wait(timeout=120)


def active(nodes, name):
    return [n for n in nodes if n["active"] and n["name"] == name and n["rect"]]


def lane_key(nodes, key):
    """The name of the shown piano key whose column holds the falling key."""
    middle = key["rect"][0] + key["rect"][2] / 2
    for n in nodes:
        if n["active"] and n["tag"].startswith("PianoKey") and n["rect"]:
            x, _, w, _ = n["rect"]
            if x <= middle <= x + w:
                return n["name"]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("playband")
    parser.add_argument("out")
    parser.add_argument("--song", type=int, default=1)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    app = App(args.playband, args.out, args.seed)
    for line in ["log playband.log", "wait 2.5", "tap-node Skip", "wait 0.3", "tap-node Accept", "wait 1.5",
                 "tap-node PianoKey Tile", "wait 1.0", "screenshot 01-selection.png",
                 f"tap-node Song {args.song}", "wait 0.5", "screenshot 02-how-to.png"]:
        app.do(line)

    taps, last_y, shots = 0, None, 0
    for _ in range(4000):  # a quarter second each: far longer than any song
        app.do("wait 0.25")
        nodes = app.dump()["nodes"]
        if active(nodes, "Hooray") or active(nodes, "Star Shower(Clone)"):
            app.do("screenshot 05-celebration.png")
            break
        keys = sorted(active(nodes, KEY), key=lambda n: n["rect"][1])
        if not keys:
            last_y = None
            continue
        lowest = keys[0]
        zone = active(nodes, "Stop Zone")
        landed = zone and lowest["rect"][1] <= zone[0]["rect"][1] + zone[0]["rect"][3]
        still = last_y is not None and abs(lowest["rect"][1] - last_y) < 0.5
        last_y = lowest["rect"][1]
        if not (landed or still):
            continue
        target = lane_key(nodes, lowest)
        if target is None:
            raise RuntimeError("no piano key under the falling key")
        if shots == 0:
            app.do("screenshot 03-landed.png")
        app.do("tap-node " + target)
        taps += 1
        last_y = None
        if shots == 0:
            app.do("wait 0.3")
            app.do("screenshot 04-played.png")
            shots = 1
    else:
        print("the round never ended", file=sys.stderr)
        app.close()
        return 1

    app.do("wait 3.2")
    app.do("screenshot 06-after-celebration.png")
    app.do("wait 3.0")
    app.do("screenshot 07-next-mode.png")
    app.dump("final.json")
    rc = app.close()
    print(f"round played with {taps} taps; files in {args.out}")
    return rc


if __name__ == "__main__":
    sys.exit(main())
