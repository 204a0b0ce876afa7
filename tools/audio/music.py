#!/usr/bin/python3
"""The music (assets/Music) and the musical stings among the effects (assets/Sound),
composed as note data and rendered with FluidSynth and the General MIDI sound font.

Title, Bgm and CheckMate loop seamlessly (see score.py); StageClear and HighScore and
the stings end by themselves.
"""
import numpy as np

from dsp import SR, env, glide, noise, onepole_lp, t_axis
from score import Song, note, save_song, seq

# General MIDI programs
STRINGS, SLOW_STRINGS, TREMOLO, PIZZ, HARP, TIMPANI = 48, 49, 44, 45, 46, 47
FLUTE, CLARINET, OBOE, HORN, TRUMPET, TROMBONE, BRASS = 73, 71, 68, 60, 56, 57, 61
MARIMBA, VIBES, GLOCK, CELESTA, ACOUSTIC_BASS, CELLO, CHOIR = 12, 11, 9, 8, 32, 42, 52
DRUMS = 9  # channel

CHORDS = {
    "Dm": ["D3", "F3", "A3"], "Bb": ["Bb2", "D3", "F3"], "F": ["F2", "A2", "C3"], "C": ["C3", "E3", "G3"],
    "Gm": ["G2", "Bb2", "D3"], "A": ["A2", "C#3", "E3"], "Am": ["A2", "C3", "E3"], "G": ["G2", "B2", "D3"],
    "Em": ["E3", "G3", "B3"], "E": ["E3", "G#3", "B3"],
}


def chord_notes(name, up=0):
    return [note(n) + 12 * up for n in CHORDS[name]]


def pads(prog, bars_per_chord, beats_per_bar=4, up=1, vel=60):
    out = []
    t = 0.0
    for ch in prog:
        d = bars_per_chord * beats_per_bar
        for p in chord_notes(ch, up):
            out.append((t, d, p, vel))
        t += d
    return out


def arpeggio(prog, bars_per_chord, step=0.5, pattern=(0, 1, 2, 3, 2, 1), up=1, vel=70, beats_per_bar=4):
    out = []
    t = 0.0
    for ch in prog:
        c = chord_notes(ch, up)
        tones = c + [c[0] + 12, c[1] + 12]
        d = bars_per_chord * beats_per_bar
        k = 0
        while k * step < d - 1e-6:
            out.append((t + k * step, step, tones[pattern[k % len(pattern)]], vel - 8 * (k % 2)))
            k += 1
        t += d
    return out


def bass(prog, bars_per_chord, rhythm=((0, 2), (2, 2)), down=-1, vel=85, fifth_on=None, beats_per_bar=4):
    out = []
    t = 0.0
    for ch in prog:
        root = chord_notes(ch)[0] + 12 * down
        for bar in range(bars_per_chord):
            for i, (s, d) in enumerate(rhythm):
                p = root + (7 if fifth_on and i in fifth_on else 0)
                out.append((t + bar * beats_per_bar + s, d, p, vel))
        t += bars_per_chord * beats_per_bar
    return out


def drums(bars, pattern, beats_per_bar=4):
    """pattern: {drum note: [(beat, velocity), ...]} for one bar."""
    out = []
    for b in range(bars):
        for p, hits in pattern.items():
            for s, v in hits:
                out.append((b * beats_per_bar + s, 0.25, p, v))
    return out


def title():
    prog = ["Dm", "Bb", "F", "C", "Gm", "Dm", "Bb", "A"]
    s = Song(84, 16)
    melody = seq("""A4:1.5 D5:.5 F5:1 E5:1 D5:3 -:1  D5:1.5 F5:.5 Bb5:1 A5:1 F5:3 -:1
                 C5:1.5 F5:.5 A5:1 G5:1 F5:2 E5:1 F5:1  G5:1.5 E5:.5 C5:1 D5:1 E5:3 -:1
                 D5:1.5 G5:.5 Bb5:1 A5:1 G5:2 D5:2  F5:1.5 E5:.5 D5:1 F5:1 A5:3 -:1
                 Bb5:1.5 A5:.5 G5:1 F5:1 G5:2 F5:1 D5:1  E5:1.5 F5:.5 E5:1 C#5:1 A4:3 -:1""", vel=92)
    s.part(0, SLOW_STRINGS, pads(prog, 2, up=1, vel=58), volume=90)
    s.part(1, HARP, arpeggio(prog, 2, 0.5, (0, 1, 2, 3, 4, 3, 2, 1), up=1, vel=62), volume=85, pan=44)
    # The flute sings the tune the first time; the horn answers an octave down under it.
    s.part(2, FLUTE, melody, volume=100, pan=80)
    s.part(3, HORN, [(t, d, p - 12, v - 30) for t, d, p, v in melody if t >= 32], volume=70, pan=50)
    s.part(4, CELLO, bass(prog, 2, ((0, 4), (4, 2), (6, 2)), down=0, vel=70, fifth_on={1}), volume=90)
    s.part(5, TIMPANI, [(i * 8.0, 1.0, chord_notes(c)[0] - 12, 70) for i, c in enumerate(prog)], volume=80)
    return s


def bgm():
    prog = ["Am", "F", "C", "G", "Am", "F", "G", "G", "Dm", "Am", "F", "C", "Dm", "Em", "F", "E"]
    s = Song(116, 16)
    melody = seq("""E5:.5 A5:.5 -:.5 C6:.5 B5:1 A5:1  A5:.5 C6:.5 -:.5 F5:.5 A5:1 G5:1
                 G5:.5 E5:.5 -:.5 G5:.5 C6:1 B5:.5 A5:.5  G5:2 D5:1 -:1
                 E5:.5 A5:.5 -:.5 C6:.5 B5:1 A5:1  A5:.5 C6:.5 -:.5 F6:.5 E6:1 D6:1
                 D6:.5 B5:.5 G5:.5 B5:.5 D6:1 C6:.5 B5:.5  B5:3 -:1
                 F5:1 A5:.5 F5:.5 D5:1 F5:1  E5:1 A5:.5 E5:.5 C5:1 E5:1
                 F5:.5 G5:.5 A5:.5 C6:.5 A5:1 F5:1  G5:2 E5:2
                 D5:.5 F5:.5 A5:.5 D6:.5 C6:1 A5:1  B5:.5 G5:.5 E5:.5 G5:.5 B5:1 E6:1
                 D6:.5 C6:.5 A5:.5 F5:.5 A5:1 C6:1  B5:1 G#5:1 E5:1 -:1""", vel=88)
    s.part(0, VIBES, melody, volume=96, pan=72)
    s.part(1, MARIMBA, arpeggio(prog, 1, 0.5, (0, 2, 1, 3, 0, 2, 4, 2), up=1, vel=72), volume=92, pan=50)
    s.part(2, ACOUSTIC_BASS, bass(prog, 1, ((0, 1.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)), down=0, vel=90,
                                  fifth_on={2}), volume=100)
    s.part(3, PIZZ, [(t + 0.5, 0.5, p, 60) for t, d, p, v in pads(prog, 1, up=1) for _ in [0]], volume=70, pan=90)
    s.part(DRUMS, 0, drums(16, {36: [(0, 80), (2, 70), (2.5, 50)], 42: [(i * 0.5, 42 + 10 * (i % 2 == 0)) for i in range(8)],
                                37: [(1, 55), (3, 60)], 70: [(i * 0.25, 28) for i in range(16)]}), volume=80)
    return s


def checkmate():
    prog = ["Dm", "Dm", "Bb", "A", "Dm", "Dm", "Gm", "A"]
    s = Song(132, 8)
    ost = []
    for b, ch in enumerate(prog):
        r = chord_notes(ch)[0] - 12
        for i, off in enumerate((0, 0, 12, 0, 1, 0, 12, 0)):
            ost.append((b * 4 + i * 0.5, 0.4, r + off, 96 if i % 4 == 0 else 78))
    s.part(0, CELLO, ost, volume=110)
    high = seq("A5:8 Bb5:4 A5:4 A5:8 G5:4 A5:4", vel=70)
    s.part(1, TREMOLO, high, volume=80, pan=80)
    stabs = []
    for b, ch in enumerate(prog):
        for off in (0, 1.5):
            for p in chord_notes(ch, 1):
                stabs.append((b * 4 + off, 0.35, p, 100))
    s.part(2, BRASS, stabs, volume=85, pan=48)
    s.part(3, TIMPANI, [(b * 4.0, 0.5, chord_notes(c)[0] - 12, 100) for b, c in enumerate(prog)] +
           [(b * 4.0 + 3.5, 0.25, chord_notes(c)[0] - 12, 80) for b, c in enumerate(prog)], volume=100)
    s.part(4, CHOIR, pads(prog, 1, up=1, vel=50), volume=70)
    s.part(DRUMS, 0, drums(8, {36: [(0, 100), (1.5, 80), (2, 90)], 38: [(1, 70), (3, 80)],
                               42: [(i * 0.5, 45) for i in range(8)], 45: [(3.5, 70), (3.75, 80)]}), volume=85)
    return s


def stage_clear():
    s = Song(120, 4)
    tune = seq("G4:.333 C5:.333 E5:.333 G5:1 E5:.5 G5:.5 C6:4", vel=110)
    s.part(0, TRUMPET, tune, volume=110)
    s.part(1, BRASS, seq("[C4,E4,G4]:1 [C4,E4,G4]:1 [F4,A4,C5]:.5 [G4,B4,D5]:.5 [C4,E4,G4,C5]:4", vel=95), volume=95)
    s.part(2, STRINGS, seq("-:2 [C5,E5,G5]:.5 [D5,G5,B5]:.5 [E5,G5,C6]:4", vel=80), volume=90)
    s.part(3, TIMPANI, seq("C3:1 G2:1 G2:.5 G2:.5 C3:2", vel=110), volume=110)
    s.part(4, GLOCK, seq("-:2 G6:.5 B6:.5 C7:2", vel=90), volume=80)
    s.part(DRUMS, 0, [(3.0, 1, 49, 110)], volume=90)
    return s


def high_score():
    s = Song(132, 6)
    tune = seq("C5:.5 F5:.5 A5:.5 C6:1.5 A5:.5 C6:.5 D6:.5 C6:.5 A5:.5 Bb5:.5 G5:.5 E5:.5 F5:4", vel=110)
    s.part(0, TRUMPET, tune, volume=110)
    s.part(1, BRASS, seq("[F3,A3,C4]:3 [F3,A3,C4]:1 [Bb3,D4,F4]:2 [C4,E4,G4]:2 [F3,A3,C4,F4]:4", vel=90), volume=90)
    s.part(2, GLOCK, seq("-:1.5 C7:.5 A6:.5 F6:.5 -:3 D7:.5 C7:.5 A6:.5 Bb6:.5 G6:.5 E6:.5 F6:2", vel=80),
           volume=80, pan=90)
    s.part(3, STRINGS, seq("[F4,A4,C5]:4 [Bb4,D5,F5]:2 [C5,E5,G5]:2 [A4,C5,F5]:4", vel=75), volume=90)
    s.part(4, TIMPANI, seq("F2:1 C3:1 F2:2 Bb2:2 C3:2 F2:4", vel=100), volume=100)
    s.part(DRUMS, 0, [(0, 1, 49, 100), (8, 1, 49, 110), (8, 1, 57, 100)] +
           [(i * 0.5, 0.25, 42, 50) for i in range(16)], volume=85)
    return s


# ---- stings among the effects ----

def whoosh(dur, rng):
    """A rising fire whoosh mixed under the title call."""
    x = onepole_lp(noise(dur, rng), glide(200, 4000, dur, 0.6)) * env(dur, dur * 0.7, None, dur * 0.3)
    return x / max(np.max(np.abs(x)), 1e-9) * 0.35


def title_call():
    s = Song(90, 3)
    s.part(0, BRASS, seq("[D3,A3,D4]:.5 -:.5 [D3,A3,D4,F#4]:5", vel=110), volume=110)
    s.part(1, STRINGS, seq("D4:.25 E4:.25 F#4:.25 A4:.25 [D5,F#5,A5]:5", vel=100), volume=100)
    s.part(2, CHOIR, seq("-:1 [D4,F#4,A4,D5]:5", vel=90), volume=90)
    s.part(3, TIMPANI, [(i * 0.125, 0.125, note("D2"), 60 + 5 * i) for i in range(8)] + [(1.0, 1, note("D2"), 120)])
    s.part(DRUMS, 0, [(1.0, 2, 49, 120), (1.0, 1, 36, 110)])
    return s


def game_start():
    s = Song(150, 3)
    s.part(0, TRUMPET, seq("G4:.5 G4:.5 C5:.5 E5:.5 G5:2", vel=112), volume=110)
    s.part(1, BRASS, seq("-:1 [C4,E4]:.5 [E4,G4]:.5 [C4,E4,G4,C5]:2", vel=95), volume=100)
    s.part(2, TIMPANI, seq("G2:.5 G2:.5 C3:.5 C3:.5 C3:2", vel=100))
    s.part(DRUMS, 0, [(2.0, 1, 57, 100), (0, .5, 38, 80), (.5, .5, 38, 80), (1, .25, 38, 90), (1.25, .25, 38, 90),
                      (1.5, .5, 38, 100)])
    return s


def game_over():
    s = Song(72, 3)
    s.part(0, TROMBONE, seq("A3:1 G#3:1 G3:1 F#3:3", vel=95), volume=100)
    s.part(1, SLOW_STRINGS, seq("[D4,F4,A4]:3 [D4,F4,Bb4]:1 [C#4,E4,A4]:4", vel=80), volume=95)
    s.part(2, OBOE, seq("-:.5 F5:.5 E5:1 D5:1 C#5:.5 D5:3", vel=85), volume=85, pan=80)
    s.part(3, TIMPANI, seq("D2:3 A1:3", vel=90))
    return s


def new_record():
    s = Song(140, 3)
    s.part(0, TRUMPET, seq("C5:.333 E5:.333 G5:.333 C6:.5 G5:.25 C6:.25 E6:2", vel=112), volume=110)
    s.part(1, GLOCK, seq("C6:.25 E6:.25 G6:.25 C7:.25 E7:.25 G7:.25 C7:2", vel=95), volume=90)
    s.part(2, BRASS, seq("-:1 [C4,E4,G4]:.5 [D4,F4,A4]:.5 [E4,G4,C5]:2", vel=95), volume=95)
    s.part(DRUMS, 0, [(2.0, 1, 49, 110)])
    return s


def checkmate_sting():
    s = Song(100, 3)
    s.part(0, BRASS, seq("[D3,A3,D4]:.5 -:.25 [D3,A3,D4]:.25 [Eb3,Bb3,Eb4]:3", vel=118), volume=115)
    s.part(1, TREMOLO, seq("[D5,Eb5]:4", vel=90), volume=90)
    s.part(2, TIMPANI, seq("D2:.5 -:.25 D2:.25 Eb2:2", vel=120), volume=115)
    s.part(3, 0, seq("[D1,D2,A2]:.5 -:.25 [D1,D2,A2]:.25 [Eb1,Eb2,Bb2]:3", vel=110), volume=100)
    return s


def unlock():
    s = Song(120, 2)
    s.part(0, HARP, [(i * 0.08, 1.0, p, 80 + i) for i, p in enumerate(
        note(n) for n in ("C4", "E4", "G4", "C5", "E5", "G5", "C6", "E6", "G6", "C7"))], volume=100)
    s.part(1, CELESTA, seq("-:1 C6:.5 G6:.5 C7:2", vel=100), volume=95)
    s.part(2, STRINGS, seq("-:.75 [C5,E5,G5,C6]:3", vel=75), volume=85)
    return s


def main():
    rng = np.random.default_rng(7)
    for name, fn, loop in (("Title", title, True), ("Bgm", bgm, True), ("CheckMate", checkmate, True),
                           ("StageClear", stage_clear, False), ("HighScore", high_score, False)):
        print(name, round(save_song(fn(), name, "Music", loop, quality=3), 2), "s")
    tc = title_call()
    w = whoosh(60 / 90 * 1.0, rng)
    print("TitleCall", round(save_song(tc, "TitleCall", "Sound", False, 2.5, extra=w), 2))
    for name, fn in (("GameStart", game_start), ("GameOver", game_over), ("NewRecord", new_record),
                     ("CheckMate", checkmate_sting), ("Unlock", unlock)):
        print(name, round(save_song(fn(), name, "Sound", False, 2.5), 2), "s")


if __name__ == "__main__":
    main()
