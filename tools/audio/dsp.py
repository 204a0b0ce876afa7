"""Small synthesis toolkit for the sound generators: oscillators, envelopes, filters,
a formant voice, and writers for WAV and Ogg Vorbis."""
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def phase(freq, dur):
    """Phase of an oscillator whose frequency (Hz, scalar or per-sample array) may glide."""
    n = int(dur * SR)
    f = np.broadcast_to(np.asarray(freq, float), (n,))
    return 2 * np.pi * np.cumsum(f) / SR


def sine(freq, dur):
    return np.sin(phase(freq, dur))


def saw(freq, dur):
    p = phase(freq, dur) / (2 * np.pi)
    return 2 * (p - np.floor(p + 0.5))


def square(freq, dur, duty=0.5):
    p = phase(freq, dur) / (2 * np.pi)
    return np.where((p % 1) < duty, 1.0, -1.0)


def glide(f0, f1, dur, curve=1.0):
    x = t_axis(dur) / dur
    return f0 * (f1 / f0) ** (x ** curve)


def env(dur, attack=0.005, decay=None, release=0.05):
    """Attack, then exponential decay (time constant `decay`) or hold, then release."""
    t = t_axis(dur)
    e = np.minimum(t / max(attack, 1e-4), 1.0)
    if decay:
        e = e * np.exp(-np.maximum(t - attack, 0) / decay)
    rel = np.clip((dur - t) / max(release, 1e-4), 0, 1)
    return e * rel


def noise(dur, rng):
    return rng.uniform(-1, 1, int(dur * SR))


def onepole_lp(x, cutoff):
    """One-pole low pass; cutoff may be an array (a sweep)."""
    c = np.broadcast_to(np.asarray(cutoff, float), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def biquad_bp(x, f0, q):
    """Band pass (constant peak gain) with a fixed centre frequency."""
    w = 2 * np.pi * f0 / SR
    alpha = np.sin(w) / (2 * q)
    b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * np.cos(w), 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = np.zeros_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i in range(len(x)):
        v = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x[i], y1, v
        y[i] = v
    return y


def formant_voice(f0, dur, vowels, rng, breath=0.08):
    """A cartoon voice: a glottal pulse train through three formant resonators.

    f0: pitch per sample (array) or scalar; vowels: list of (time fraction, (F1, F2, F3)).
    Formants are interpolated over time and applied block by block.
    """
    n = int(dur * SR)
    f0 = np.broadcast_to(np.asarray(f0, float), (n,))
    p = np.cumsum(f0) / SR
    src = (p % 1.0)
    src = (1 - src) ** 3  # a sharp-edged pulse rich in harmonics
    src = src - src.mean()
    src += breath * rng.uniform(-1, 1, n)
    out = np.zeros(n)
    block = 512
    times = np.array([v[0] for v in vowels])
    forms = np.array([v[1] for v in vowels], float)
    for start in range(0, n, block):
        seg = src[max(start - 256, 0):start + block]
        frac = (start + block / 2) / n
        fm = [np.interp(frac, times, forms[:, k]) for k in range(3)]
        y = sum(biquad_bp(seg, f, q) * g for f, q, g in zip(fm, (6, 9, 12), (1.0, 0.6, 0.3)))
        out[start:start + block] = y[-min(block, n - start):]
    return out


def reverb(x, rng, decay=0.35, mix=0.18, length=0.6):
    """A light room: convolution with decaying noise."""
    ir = rng.uniform(-1, 1, int(length * SR)) * np.exp(-t_axis(length) / decay)
    ir[0] = 0
    wet = np.convolve(x, ir)[: len(x) + int(length * SR)]
    dry = np.concatenate([x, np.zeros(len(wet) - len(x))])
    wet /= max(np.max(np.abs(wet)), 1e-9)
    return dry + mix * wet * np.max(np.abs(x))


def pad(x, dur):
    n = int(dur * SR)
    return np.concatenate([x, np.zeros(max(n - len(x), 0))])[:n] if n > len(x) else x


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[: len(p)] += p
    return out


def at(x, start):
    return np.concatenate([np.zeros(int(start * SR)), x])


def normalize(x, peak=0.9):
    m = np.max(np.abs(x))
    return x if m == 0 else x * (peak / m)


def fade_tail(x, ms=8):
    n = min(int(SR * ms / 1000), len(x))
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n)
    x[: min(32, len(x))] *= np.linspace(0, 1, min(32, len(x)))
    return x


def write_wav(path, x, stereo=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = np.clip(x, -1, 1)
    pcm = (data * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2 if stereo else 1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def write_ogg(path, x, quality=4, stereo=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "a.wav")
        write_wav(wav, x, stereo)
        subprocess.run(["oggenc", "-Q", "-s", "1", "-q", str(quality), "-o", path, wav], check=True)


def save(name, x, folder="Sound", ogg=True, gain=1.0):
    """Writes assets/<folder>/<name>.ogg (or .wav for the very short ones), removing the
    other spelling so one file answers the resource path. gain evens out the loudness of
    dense waveforms (a square buzz) against sparse ones (a chime) after peak levelling."""
    x = fade_tail(normalize(x) * gain)
    base = os.path.join(ASSETS, folder, name)
    for ext in (".ogg", ".wav"):
        if os.path.exists(base + ext):
            os.remove(base + ext)
    if ogg:
        write_ogg(base + ".ogg", x)
    else:
        write_wav(base + ".wav", x)
