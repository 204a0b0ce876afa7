"""Note data to audio: a tiny Standard MIDI File writer and a FluidSynth renderer.

A Song holds parts (channel, General MIDI program, notes in beats). Looping tracks are
rendered with a tail and the tail is folded back onto the start, so the reverb and
release of the last bar sound under the first bar when the track wraps around: the
loop has no seam and no click.
"""
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

from dsp import ASSETS, SR, write_ogg

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TPQ = 480
NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C4' -> 60, 'F#5', 'Bb3'."""
    base = NAMES[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        base += 1 if name[i] == "#" else -1
        i += 1
    return base + 12 * (int(name[i:]) + 1)


def seq(text, start=0.0, vel=90, octave_shift=0):
    """'A4:1.5 D5:.5 -:1 [C4,E4,G4]:2' -> notes (start, dur, pitch, vel); '|' is ignored."""
    out = []
    t = start
    for tok in text.split():
        if tok == "|":
            continue
        p, d = tok.rsplit(":", 1)
        d = float(d)
        if p != "-":
            for name in p.strip("[]").split(","):
                out.append((t, d, note(name) + 12 * octave_shift, vel))
        t += d
    return out


class Song:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.bpm = bpm
        self.beats = bars * beats_per_bar
        self.bpb = beats_per_bar
        self.parts = []  # (channel, program, volume, pan, notes)

    def part(self, channel, program, notes, volume=100, pan=64):
        self.parts.append((channel, program, volume, pan, list(notes)))

    def seconds(self):
        return self.beats * 60.0 / self.bpm

    def midi(self, tail_beats):
        def vlq(v):
            b = [v & 0x7F]
            v >>= 7
            while v:
                b.append(0x80 | (v & 0x7F))
                v >>= 7
            return bytes(reversed(b))

        def track(events):
            events.sort(key=lambda e: (e[0], e[1]))
            data, last = b"", 0
            for tick, _, msg in events:
                data += vlq(tick - last) + msg
                last = tick
            data += vlq(0) + b"\xff\x2f\x00"
            return b"MTrk" + struct.pack(">I", len(data)) + data

        tempo = int(60_000_000 / self.bpm)
        end = int((self.beats + tail_beats) * TPQ)
        meta = [(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
                (end, 9, b"\xff\x01\x03end")]
        tracks = [track(meta)]
        for ch, prog, vol, pan, notes in self.parts:
            ev = [(0, 0, bytes([0xC0 | ch, prog])), (0, 0, bytes([0xB0 | ch, 7, vol])),
                  (0, 0, bytes([0xB0 | ch, 10, pan])), (0, 0, bytes([0xB0 | ch, 91, 50]))]
            for s, d, p, v in notes:
                on = int(round(s * TPQ))
                off = max(on + 1, int(round((s + d) * TPQ)) - 4)
                ev.append((on, 2, bytes([0x90 | ch, p, v])))
                ev.append((off, 1, bytes([0x80 | ch, p, 0])))
            tracks.append(track(ev))
        header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TPQ)
        return header + b"".join(tracks)


def render(song, tail_seconds=3.0, gain=0.5):
    """Renders a song to a float stereo array (n, 2), including its tail."""
    tail_beats = tail_seconds * song.bpm / 60.0
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "a.mid")
        wav = os.path.join(tmp, "a.wav")
        with open(mid, "wb") as f:
            f.write(song.midi(tail_beats))
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", str(SR), "-F", wav, SOUNDFONT, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with wave.open(wav) as w:
            ch = w.getnchannels()
            x = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(float) / 32768
    return x.reshape(-1, ch)


def finish(x, loop_samples=None, peak=0.89):
    if loop_samples:
        body = x[:loop_samples].copy()
        tail = x[loop_samples:]
        n = min(len(tail), loop_samples)
        body[:n] += tail[:n]
        x = body
    else:
        # Trim the silence after the last sound, keeping a short natural decay.
        level = np.max(np.abs(x), axis=1)
        idx = np.nonzero(level > 0.001)[0]
        end = min(len(x), (idx[-1] if len(idx) else 0) + int(0.05 * SR))
        x = x[:end].copy()
        fade = min(int(0.05 * SR), len(x))
        x[-fade:] *= np.linspace(1, 0, fade)[:, None]
    m = np.max(np.abs(x))
    if m > 0:
        x = x * (peak / m)
    return x


def save_song(song, name, folder, loop, tail_seconds=3.0, extra=None, gain=0.5, quality=4):
    x = render(song, tail_seconds, gain)
    if extra is not None:  # a synthesized layer (mono) mixed under the notes
        n = min(len(extra), len(x))
        x[:n] += extra[:n, None]
    loop_samples = int(round(song.seconds() * SR)) if loop else None
    x = finish(x, loop_samples)
    base = os.path.join(ASSETS, folder, name)
    for ext in (".ogg", ".wav"):
        if os.path.exists(base + ext):
            os.remove(base + ext)
    write_ogg(base + ".ogg", x.reshape(-1), quality, stereo=True)
    return len(x) / SR
