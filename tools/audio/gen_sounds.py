#!/usr/bin/python3
"""Synthesizes every sound effect into assets/Sound/.

The game plays some effects at a set pitch (the table in docs/content.md); each is
voiced so that it sounds right at that pitch. The musical stings (title call, game
start and over, new record, checkmate, unlock) are rendered from note data with
FluidSynth by stings.py.
"""
import numpy as np

from dsp import (SR, at, biquad_bp, env, formant_voice, glide, mix, noise, onepole_lp, reverb,
                 save, saw, sine, square, t_axis)

R = np.random.default_rng(20261222)


def bell(freq, dur, decay=0.35, bright=1.0):
    """Struck bell/chime: slightly inharmonic partials with faster-decaying highs."""
    out = np.zeros(int(dur * SR))
    for ratio, amp, dk in ((1.0, 1.0, 1.0), (2.01, 0.5 * bright, 0.6), (3.0, 0.25 * bright, 0.4),
                           (4.16, 0.15 * bright, 0.25), (5.43, 0.08 * bright, 0.18)):
        out += amp * sine(freq * ratio, dur) * env(dur, 0.002, decay * dk, 0.02)
    return out


def crackles(dur, rate, rng, lo=1500, hi=6000, amp_range=(0.3, 1.0)):
    """Random short filtered clicks: wood and embers popping."""
    out = np.zeros(int(dur * SR))
    n = int(dur * rate)
    for _ in range(n):
        pos = int(rng.uniform(0, dur - 0.02) * SR)
        ln = int(rng.uniform(0.002, 0.008) * SR)
        f = rng.uniform(lo, hi)
        click = biquad_bp(rng.uniform(-1, 1, ln), f, 2.0) * np.exp(-np.arange(ln) / (ln / 4))
        out[pos:pos + ln] += click * rng.uniform(*amp_range)
    return out


def bomb():
    d = 2.0
    boom = sine(glide(110, 32, d, 0.4), d) * env(d, 0.004, 0.45, 0.3)
    sub = sine(glide(60, 28, d, 0.5), d) * env(d, 0.01, 0.7, 0.3) * 0.8
    blast = onepole_lp(noise(d, R), glide(5000, 200, d, 0.3)) * env(d, 0.002, 0.25, 0.3) * 2.5
    debris = crackles(1.6, 40, R, 600, 3000, (0.1, 0.4)) * np.exp(-t_axis(1.6) / 0.6)
    return reverb(mix(boom * 1.2, sub, blast, at(debris, 0.15)), R, 0.5, 0.25, 0.9)


def burn():
    # Played at pitch 1.4: voiced low so that it lands as a bright whoosh.
    d = 1.1
    whoosh = onepole_lp(noise(d, R), glide(300, 2500, d, 0.5)) * env(d, 0.15, 0.5, 0.3) * 2.0
    body = biquad_bp(noise(d, R), 500, 0.8) * env(d, 0.08, 0.5, 0.3) * 0.8
    crack = crackles(d, 50, R, 1200, 4500) * env(d, 0.05, 0.6, 0.2)
    return mix(whoosh, body, crack * 0.9)


def collapse():
    d = 0.8
    thuds = np.zeros(int(d * SR))
    for k, (t0, f) in enumerate(((0.0, 90), (0.07, 70), (0.16, 80), (0.26, 60))):
        seg = 0.25
        th = sine(glide(f * 1.6, f, seg, 0.3), seg) * env(seg, 0.002, 0.06, 0.02) * (1 - 0.15 * k)
        thuds[int(t0 * SR):int(t0 * SR) + len(th)] += th
    grit = onepole_lp(noise(d, R), 1800) * env(d, 0.01, 0.25, 0.2) * 1.5
    rubble = crackles(d, 60, R, 800, 3500, (0.1, 0.5)) * env(d, 0.02, 0.3, 0.2)
    return mix(thuds, grit, rubble)


def help_call():
    # "Help!": a small voice rising on "he", the "l" glide and a lip stop.
    d = 0.55
    f0 = np.concatenate([glide(420, 560, 0.3, 0.5), glide(560, 470, 0.25)])
    f0 = f0 * (1 + 0.02 * np.sin(2 * np.pi * 7 * t_axis(len(f0) / SR)))
    v = formant_voice(f0, d, [(0, (400, 2200, 2900)), (0.15, (600, 1900, 2600)), (0.55, (620, 1800, 2600)),
                              (0.75, (380, 1000, 2600)), (1, (300, 800, 2400))], R, 0.12)
    v *= env(d, 0.03, None, 0.06)
    v *= np.interp(t_axis(d), [0, 0.42, 0.48, d], [1, 1, 0.2, 0.2])  # closing lips
    pop = biquad_bp(noise(0.03, R), 900, 1.5) * env(0.03, 0.002, 0.01, 0.005) * 0.08
    h = onepole_lp(noise(0.06, R), 2000) * env(0.06, 0.015, None, 0.03) * 0.04
    return reverb(mix(h, at(v, 0.03), at(pop, 0.5)), R, 0.2, 0.12, 0.3)


def death_cry():
    d = 1.2
    f0 = glide(620, 210, d, 0.8) * (1 + 0.04 * np.sin(2 * np.pi * 6 * t_axis(d)))
    v = formant_voice(f0, d, [(0, (850, 1250, 2700)), (0.6, (800, 1150, 2600)), (1, (500, 900, 2400))], R, 0.15)
    v *= env(d, 0.02, None, 0.4)
    return reverb(v, R, 0.35, 0.25, 0.6)


def escape():
    d = 0.6
    f0 = glide(380, 900, 0.45, 0.7)
    v = formant_voice(f0, 0.45, [(0, (300, 2300, 3000)), (1, (280, 2400, 3100))], R, 0.05)
    v *= env(0.45, 0.02, None, 0.12)
    sparkle = mix(*[at(bell(f, 0.4, 0.15) * 0.3, 0.2 + i * 0.06) for i, f in enumerate((1568, 2093, 2637))])
    return mix(v, sparkle)


def combo():
    # A bright two-note chime; the game pitches it 0.85 to 1.5 per step of the chain.
    return mix(bell(1046.5, 0.7, 0.3) * 0.8, at(bell(1568, 0.6, 0.3) * 0.7, 0.07),
               at(bell(2093, 0.5, 0.2) * 0.3, 0.07))


def beep_wall():
    d = 0.18
    x = mix(square(150, 0.07) * env(0.07, 0.002, None, 0.01), at(square(150, 0.07) * env(0.07, 0.002, None, 0.01), 0.09))
    return onepole_lp(x, 1500) + 0.3 * sine(75, d)[: len(x)] * env(len(x) / SR, 0.002, 0.05, 0.01)


def beep_host():
    d = 0.22
    return mix(sine(880, 0.1) * env(0.1, 0.004, 0.06, 0.02), at(sine(660, 0.12) * env(0.12, 0.004, 0.07, 0.03), 0.1))


def vanish():
    d = 0.9
    sweep = sine(glide(400, 2400, d, 0.7), d) * env(d, 0.01, 0.35, 0.2) * 0.4
    shimmer = biquad_bp(noise(d, R), 5000, 2) * env(d, 0.02, 0.3, 0.2) * 1.2
    notes = mix(*[at(bell(f, 0.5, 0.2) * 0.5, i * 0.05) for i, f in enumerate((784, 988, 1175, 1568, 1976))])
    return reverb(mix(sweep, shimmer, notes), R, 0.3, 0.2, 0.5)


def stack():
    # A soft thud; played at volume 0.1 with random pitch, so it is mastered full.
    d = 0.14
    thump = sine(glide(150, 70, d, 0.3), d) * env(d, 0.001, 0.035, 0.02)
    tick = onepole_lp(noise(0.02, R), 2500) * env(0.02, 0.0005, 0.004, 0.005) * 0.6
    return mix(thump, tick)


def item_appear(high):
    base = (1318.5, 1568, 2093) if high else (1046.5, 1318.5, 1568)
    out = mix(*[at(bell(f, 0.45, 0.18) * (0.7 - 0.1 * i), i * 0.07) for i, f in enumerate(base)])
    sh = biquad_bp(noise(0.5, R), 7000, 3) * env(0.5, 0.01, 0.15, 0.1) * 0.5
    return reverb(mix(out, sh), R, 0.3, 0.2, 0.4)


def get_item_down():
    # Magic power-down: a falling sweep under a descending arpeggio.
    d = 0.8
    sweep = sine(glide(1600, 300, d, 0.6), d) * env(d, 0.01, 0.3, 0.2) * 0.35
    wob = (1 + 0.3 * np.sin(2 * np.pi * 18 * t_axis(d)))
    notes = mix(*[at(bell(f, 0.4, 0.15) * 0.55, i * 0.08) for i, f in enumerate((1568, 1175, 988, 784))])
    return reverb(mix(sweep * wob, notes), R, 0.3, 0.2, 0.4)


def pause():
    return mix(bell(784, 0.4, 0.15) * 0.7, at(bell(1175, 0.4, 0.15) * 0.7, 0.08))


def decide():
    return mix(bell(1318.5, 0.3, 0.1), at(bell(1975.5, 0.3, 0.1) * 0.8, 0.05))


def cancel():
    return mix(sine(700, 0.08) * env(0.08, 0.003, 0.04, 0.01), at(sine(466, 0.12) * env(0.12, 0.003, 0.05, 0.02), 0.07))


def cursor():
    d = 0.05
    return sine(2600, d) * env(d, 0.001, 0.012, 0.01) + 0.3 * sine(5200, d) * env(d, 0.001, 0.006, 0.01)


def click():
    d = 0.06
    return biquad_bp(noise(d, R), 2000, 3) * env(d, 0.0005, 0.01, 0.01) + sine(1200, d) * env(d, 0.001, 0.015, 0.01) * 0.5


def tips():
    d = 0.3
    return sine(glide(500, 1400, d, 0.5), d) * env(d, 0.005, 0.1, 0.05)


def beep():
    d = 0.12
    return onepole_lp(square(330, d, 0.3), 2500) * env(d, 0.002, None, 0.02) * 0.7


def disp_capture():
    # Camera shutter: two mechanical clicks with a short whirr between.
    c1 = biquad_bp(noise(0.03, R), 3500, 2) * env(0.03, 0.0005, 0.006, 0.005)
    c2 = biquad_bp(noise(0.04, R), 2500, 2) * env(0.04, 0.0005, 0.01, 0.005)
    whirr = biquad_bp(noise(0.08, R), 1200, 4) * env(0.08, 0.005, None, 0.02) * 0.2
    thump = sine(glide(200, 90, 0.1, 0.3), 0.1) * env(0.1, 0.001, 0.03, 0.01) * 0.4
    return mix(c1, at(whirr, 0.03), at(c2, 0.11), at(thump, 0.11), at(bell(1760, 0.3, 0.08) * 0.2, 0.13))


SOUNDS = [
    # file, generator, ogg (False: short, kept as WAV)[, gain]
    ("Bomb", bomb, True), ("Burn", burn, True), ("Collapse", collapse, True), ("DeathCry", death_cry, True),
    ("Help", help_call, True), ("Escape", escape, True), ("Combo", combo, True),
    ("BeepWall", beep_wall, False, 0.6), ("BeepHost", beep_host, False), ("Vanish", vanish, True),
    ("Stack", stack, False), ("ItemAppearD2", lambda: item_appear(True), True),
    ("ItemAppearD1", lambda: item_appear(False), True), ("GetItemDown", get_item_down, True),
    ("Pause", pause, True), ("Decide", decide, False), ("Cancel", cancel, False), ("Cursor", cursor, False),
    ("Click", click, False), ("Tips", tips, False), ("Beep", beep, False, 0.45), ("DispCapture", disp_capture, False),
]


def main():
    for name, fn, ogg, *gain in SOUNDS:
        save(name, fn(), "Sound", ogg, *gain)
        print(name)


if __name__ == "__main__":
    main()
