#!/usr/bin/env python3
"""Synthesise Grillvane's sound effects and music into assets/sounds/.

Every clip is built here from oscillators, envelopes, filtered noise, pitch
sweeps and short chords as 16-bit mono samples at 22050 Hz, then encoded as
Ogg Vorbis (oggenc, Debian package vorbis-tools), which SDL_mixer and every
browser decode: about a seventh of the WAV's bytes. The encoded file keeps the
exact number of samples, so a clip lasts as long as before. Each clip draws its
randomness from its own generator seeded with a fixed value, and each file has
a fixed stream serial, so running the script again gives byte-identical files.

Usage:  python3 tools/make_sounds.py [output_dir [clip.ogg ...]]
        output_dir defaults to assets/sounds/ beside this tools/ folder;
        naming clips after it rebuilds only those.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

SR = 22050
TAU = 2.0 * math.pi
SEED = 7031  # fixed: changing it changes every noisy clip


# ---------------------------------------------------------------- basics

def ns(seconds):
    """Seconds to a whole number of samples."""
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * ns(seconds)


def rng_for(name):
    """An independent, reproducible generator per clip."""
    return random.Random("grillvane/%d/%s" % (SEED, name))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def scale(x, gain):
    return [v * gain for v in x]


def mix_into(dst, src, at=0.0, gain=1.0, wrap=False):
    """Add src into dst starting at `at` seconds; wrap=True folds the part
    past the end back onto the start (used for loops)."""
    off = ns(at)
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(off + i) % n] += v * gain
    else:
        for i in range(max(0, -off), min(len(src), n - off)):
            dst[off + i] += src[i] * gain
    return dst


# ---------------------------------------------------------------- oscillators

def _blep(t, dt):
    """Polynomial band-limited step correction (keeps square/saw from aliasing)."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(dur, freq, shape="sine", to=None, curve="exp", vibrato=None,
        duty=0.5, phase=0.0):
    """One oscillator.  `freq` is Hz (sweeping to `to` over the clip, along an
    exponential or linear curve) or a function of progress 0..1 returning Hz.
    vibrato=(rate_hz, depth_semitones).  Shapes: sine, tri, saw, square."""
    n = ns(dur)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        x = i / n
        if callable(freq):
            f = freq(x)
        elif to is None:
            f = freq
        elif curve == "exp":
            f = freq * (to / freq) ** x
        else:
            f = freq + (to - freq) * x
        if vibrato:
            f *= 2.0 ** (vibrato[1] * math.sin(TAU * vibrato[0] * i / SR) / 12.0)
        dt = f / SR
        if shape == "sine":
            v = math.sin(TAU * ph)
        elif shape == "tri":
            v = 1.0 - 4.0 * abs(((ph + 0.25) % 1.0) - 0.5)
        elif shape == "saw":
            v = 2.0 * ph - 1.0 - _blep(ph, dt)
        else:  # square / pulse
            v = (1.0 if ph < duty else -1.0) + _blep(ph, dt) \
                - _blep((ph + 1.0 - duty) % 1.0, dt)
        out[i] = v
        ph += dt
        ph -= math.floor(ph)
    return out


def noise(dur, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(ns(dur))]


def partials(dur, f, ratios, amps, taus, attack=0.001):
    """Struck metal/bell: sine partials with their own exponential decays."""
    n = ns(dur)
    out = [0.0] * n
    na = max(1, ns(attack))
    for r, a, tau in zip(ratios, amps, taus):
        if f * r > 0.45 * SR:  # leave out partials that would alias
            continue
        w = TAU * f * r / SR
        k = math.exp(-1.0 / (tau * SR))
        e = a
        for i in range(n):
            out[i] += e * math.sin(w * i)
            e *= k
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


# ---------------------------------------------------------------- envelopes

def adsr(dur, a=0.005, d=0.05, s=0.7, r=0.05):
    n = ns(dur)
    na, nd, nr = max(1, ns(a)), max(1, ns(d)), max(1, ns(r))
    env = [0.0] * n
    for i in range(n):
        if i < na:
            e = i / na
        elif i < na + nd:
            e = 1.0 - (1.0 - s) * (i - na) / nd
        else:
            e = s
        if i >= n - nr:
            e *= (n - i) / nr
        env[i] = e
    return env


def perc(dur, tau, a=0.002):
    """Quick attack, exponential decay, forced to zero over the last 5 ms."""
    n = ns(dur)
    na = max(1, ns(a))
    tail = max(1, ns(0.005))
    env = [0.0] * n
    for i in range(n):
        e = math.exp(-i / (tau * SR))
        if i < na:
            e *= i / na
        if i >= n - tail:
            e *= (n - i) / tail
        env[i] = e
    return env


# ---------------------------------------------------------------- filters

def lowpass(x, fc):
    """One-pole low-pass; fc is Hz or a function of progress 0..1."""
    out = [0.0] * len(x)
    y = 0.0
    n = len(x)
    if callable(fc):
        for i, v in enumerate(x):
            a = 1.0 - math.exp(-TAU * fc(i / n) / SR)
            y += a * (v - y)
            out[i] = y
    else:
        a = 1.0 - math.exp(-TAU * fc / SR)
        for i, v in enumerate(x):
            y += a * (v - y)
            out[i] = y
    return out


def highpass(x, fc):
    return [a - b for a, b in zip(x, lowpass(x, fc))]


def bandpass(x, fc, q):
    """Two-pole resonant band-pass (0 dB peak); fc is Hz or a function of
    progress 0..1 (coefficients refreshed every 32 samples)."""
    out = [0.0] * len(x)
    n = len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0 = a1 = a2 = 0.0
    for i, v in enumerate(x):
        if i % 32 == 0:
            f = fc(i / n) if callable(fc) else fc
            w = TAU * min(f, SR * 0.45) / SR
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            b0 = alpha / a0
            a1 = -2.0 * math.cos(w) / a0
            a2 = (1.0 - alpha) / a0
        y = b0 * v - b0 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


# ---------------------------------------------------------------- voice

def voice(dur, pitch, formants, env):
    """Vocal-ish blip by additive synthesis: harmonics of pitch(x) weighted by
    resonances formants(x) -> [(centre_hz, bandwidth_hz, gain), ...]."""
    n = ns(dur)
    out = [0.0] * n
    ph = 0.0
    amps = []
    for i in range(n):
        x = i / n
        f0 = pitch(x)
        if i % 32 == 0:
            amps = []
            for k in range(1, int(5000.0 / f0) + 1):
                fk = k * f0
                g = 0.0
                for centre, bw, gain in formants(x):
                    d = (fk - centre) / (0.5 * bw)
                    g += gain / (1.0 + d * d)
                amps.append(g / k)
        s = 0.0
        base = TAU * ph
        for k, a in enumerate(amps, 1):
            s += a * math.sin(base * k)
        out[i] = s * env[i]
        ph += f0 / SR
        ph -= math.floor(ph)
    return out


def lerp_points(points):
    """Piecewise-linear function of progress through [(x, value_or_tuple)]."""
    def f(x):
        if x <= points[0][0]:
            return points[0][1]
        for (xa, va), (xb, vb) in zip(points, points[1:]):
            if x <= xb:
                t = (x - xa) / (xb - xa)
                if isinstance(va, tuple):
                    return tuple(p + (q - p) * t for p, q in zip(va, vb))
                return va + (vb - va) * t
        return points[-1][1]
    return f


# ---------------------------------------------------------------- finishing

def fade_edges(x, fin=0.002, fout=0.01):
    ni, no = max(1, ns(fin)), max(1, ns(fout))
    n = len(x)
    for i in range(min(ni, n)):
        x[i] *= i / ni
    for i in range(min(no, n)):
        x[n - 1 - i] *= i / no
    return x


def loop_crossfade(x, n, xf):
    """x holds n + xf samples: fold the extra tail over the head with an
    equal-power crossfade, so sample n-1 runs straight into sample 0."""
    out = x[:n]
    for i in range(xf):
        t = (i / xf) * math.pi / 2.0
        out[i] = x[i] * math.sin(t) + x[n + i] * math.cos(t)
    return out


def finish(x, level, loop=False):
    """Remove DC, fade the edges (one-shots only), scale the peak to
    `level` and pass through a soft limiter so nothing can clip."""
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    if not loop:
        x = fade_edges(x)
    peak = max(abs(v) for v in x) or 1.0
    g = level / peak
    knee = 0.7
    out = []
    for v in x:
        v *= g
        a = abs(v)
        if a > knee:
            a = knee + (1.0 - knee) * math.tanh((a - knee) / (1.0 - knee))
            v = a if v > 0 else -a
        out.append(v)
    return out


# Vorbis quality (-1 to 10): 4 keeps the hiss of the frying and the music's cymbals.
VORBIS_QUALITY = 4


def write_wav(path, x):
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0)))))
        for v in x)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames)


def write_ogg(path, x):
    """Encodes the samples as Ogg Vorbis at `path`, through a WAV beside it."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        write_wav(wav, x)
        # A serial of its own per clip, fixed, so the file is the same at every run.
        serial = zlib.crc32(os.path.basename(path).encode()) & 0x7FFFFFFF
        subprocess.run(["oggenc", "--quiet", "--quality", str(VORBIS_QUALITY),
                        "--serial", str(serial), "--output", path, wav], check=True)


# ================================================================= clips

def frying():
    """3 s seamless sizzle: soft hiss, dense tiny crackles, a few oil spits."""
    r = rng_for("frying")
    length, xf = 3.0, 0.4
    total = length + xf
    n = ns(total)
    hiss = highpass(lowpass(noise(total, r), 5500), 1800)
    drift = lowpass(lowpass(noise(total, r), 2.5), 2.5)
    peak = max(abs(v) for v in drift) or 1.0
    hiss = [h * (0.75 + 0.25 * d / peak) for h, d in zip(hiss, drift)]

    crackle = [0.0] * n
    t = 0
    while True:
        t += int(r.expovariate(140.0) * SR) + 1
        if t >= n:
            break
        amp = r.uniform(0.15, 1.0) ** 2
        length_s = r.randint(15, 90)
        for k in range(length_s):
            if t + k < n:
                crackle[t + k] += amp * r.uniform(-1, 1) * math.exp(-4.0 * k / length_s)
    crackle = lowpass(highpass(crackle, 2200), 8500)

    spits = [0.0] * n
    t = 0
    while True:
        t += int(r.expovariate(5.0) * SR) + 1
        if t + ns(0.05) >= n:
            break
        burst = mul(noise(0.05, r), perc(0.05, 0.008))
        burst = bandpass(burst, r.uniform(2500, 4500), 3.0)
        mix_into(spits, burst, t / SR, r.uniform(1.5, 3.0))

    mixed = [0.6 * a + 1.0 * b + c for a, b, c in zip(hiss, crackle, spits)]
    return finish(loop_crossfade(mixed, ns(length), ns(xf)), 0.6, loop=True)


def ready():
    """Bright bell "ding"."""
    f = midi_hz(88)  # E6
    ding = partials(0.9, f, [1.0, 2.0, 3.01, 4.2, 5.4],
                    [1.0, 0.45, 0.22, 0.12, 0.06],
                    [0.45, 0.22, 0.14, 0.08, 0.05])
    r = rng_for("ready")
    strike = mul(highpass(noise(0.02, r), 4000), perc(0.02, 0.003))
    return finish(mix_into(ding, strike, 0.0, 0.3), 0.8)


def burnt():
    """Low buzz with a fizzle on top."""
    r = rng_for("burnt")
    dur = 0.8
    pitch = lambda x: 98.0 * (1.0 - 0.18 * x * x)
    buzz = [a + 0.6 * b for a, b in zip(osc(dur, pitch, "saw"),
                                         osc(dur, lambda x: pitch(x) * 1.012, "square"))]
    buzz = lowpass(lowpass(buzz, 1400), 2500)
    trem = [0.75 + 0.25 * math.sin(TAU * 13.0 * i / SR) for i in range(ns(dur))]
    buzz = mul(mul(buzz, trem), adsr(dur, 0.01, 0.1, 0.8, 0.25))
    fizz = highpass(noise(dur, r), 2500)
    fizz = [v * (1.0 if r.random() < 0.35 else 0.3) for v in fizz]
    fizz = mul(lowpass(fizz, 7000), perc(dur, 0.25, 0.01))
    return finish([a + 0.35 * b for a, b in zip(buzz, fizz)], 0.8)


def _chip_note(dur, note, tau):
    f = midi_hz(note)
    tone = [0.6 * a + 0.5 * b for a, b in zip(osc(dur, f, "square", duty=0.25),
                                               osc(dur, f, "sine"))]
    return mul(lowpass(tone, 5000), perc(dur, tau, 0.003))


def accepted():
    """Happy rising two-note jingle."""
    out = silence(0.42)
    mix_into(out, _chip_note(0.12, 79, 0.06), 0.0)      # G5
    mix_into(out, _chip_note(0.32, 84, 0.11), 0.09)     # C6
    return finish(out, 0.75)


def refused():
    """Low two-blip "nuh-uh"."""
    out = silence(0.3)
    for at, f, d in ((0.0, 233.0, 0.09), (0.11, 175.0, 0.17)):
        blip = osc(d, f, "square", to=f * 0.93)
        blip = mul(lowpass(lowpass(blip, 1300), 2200), adsr(d, 0.004, 0.03, 0.7, 0.04))
        mix_into(out, blip, at)
    return finish(out, 0.75)


def trash():
    """Thud of the bin lid plus a short rattle of bits."""
    r = rng_for("trash")
    out = silence(0.55)
    thud = mul(osc(0.3, 110.0, "sine", to=40.0), perc(0.3, 0.08))
    mix_into(out, thud, 0.0)
    body = mul(lowpass(lowpass(noise(0.12, r), 350), 350), perc(0.12, 0.03))
    mix_into(out, body, 0.0, 2.5)
    t, amp = 0.035, 0.5
    for _ in range(8):
        hit = mul(noise(0.05, r), perc(0.05, 0.012))
        hit = bandpass(hit, r.uniform(1500, 4000), 6.0)
        ping = partials(0.06, r.uniform(2200, 3600), [1.0, 2.76], [0.15, 0.06], [0.02, 0.01])
        mix_into(out, [a * 2.2 + b for a, b in zip(hit, ping)], t, amp)
        t += r.uniform(0.025, 0.06)
        amp *= 0.78
    return finish(out, 0.8)


def pick():
    """Soft upward pop."""
    pop = osc(0.09, 280.0, "sine", to=720.0)
    pop = [a + 0.15 * b for a, b in zip(pop, osc(0.09, 560.0, "sine", to=1440.0))]
    return finish(mul(pop, perc(0.09, 0.022, 0.003)), 0.6)


def checkout():
    """Cash register: two mechanical clacks, then the bell."""
    r = rng_for("checkout")
    out = silence(0.9)
    for at, g in ((0.0, 1.0), (0.055, 0.8)):
        clack = mul(highpass(noise(0.04, r), 1500), perc(0.04, 0.008))
        knock = mul(osc(0.06, 180.0, "sine", to=110.0), perc(0.06, 0.015))
        mix_into(out, [a + 0.8 * b for a, b in zip(clack, knock)], at, g)
    bell_a = partials(0.78, midi_hz(95), [1.0, 2.32, 4.25, 5.9],
                      [1.0, 0.35, 0.15, 0.06], [0.4, 0.18, 0.09, 0.05])
    bell_b = partials(0.76, midi_hz(100), [1.0, 2.32, 4.25],
                      [0.7, 0.25, 0.1], [0.35, 0.15, 0.07])
    mix_into(out, bell_a, 0.11, 0.9)
    mix_into(out, bell_b, 0.13, 0.7)
    return finish(out, 0.82)


def pouring():
    """1.5 s of liquid pouring into a cup that fills up (pitch rises)."""
    r = rng_for("pouring")
    dur = 1.5
    n = ns(dur)
    stream = bandpass(noise(dur, r), lambda x: 500.0 * 2.0 ** (1.1 * x), 1.4)
    splash = highpass(noise(dur, r), 3500)
    body = [1.0 * a + 0.12 * b for a, b in zip(stream, splash)]
    bubbles = [0.0] * n
    t = 0.03
    while t < dur - 0.06:
        x = t / dur
        base = 420.0 * 2.0 ** (1.2 * x)
        f0 = base * r.uniform(0.8, 1.6)
        d = r.uniform(0.025, 0.055)
        b = osc(d, f0, "sine", to=f0 * r.uniform(1.3, 1.8))
        b = mul(b, perc(d, d * 0.35, 0.002))
        mix_into(bubbles, b, t, r.uniform(0.15, 0.45))
        t += r.expovariate(22.0) + 0.01
    env = adsr(dur, 0.08, 0.1, 0.85, 0.3)
    return finish(mul([a + b for a, b in zip(body, bubbles)], env), 0.7)


NASAL_M = [(270.0, 120.0, 1.0), (1200.0, 250.0, 0.3), (2500.0, 400.0, 0.12)]


def order_ok_1():
    """"Mm-hmm!": two hummed syllables, the second higher and rising."""
    r = rng_for("order_ok_1")
    out = silence(0.52)
    s1 = voice(0.16, lambda x: 262.0 - 22.0 * x, lambda x: NASAL_M,
               adsr(0.16, 0.02, 0.04, 0.85, 0.05))
    s2 = voice(0.26, lambda x: 290.0 * 2.0 ** (0.55 * x), lambda x: NASAL_M,
               adsr(0.26, 0.02, 0.05, 0.9, 0.08))
    breath = mul(bandpass(noise(0.05, r), 1600.0, 1.0), adsr(0.05, 0.015, 0.01, 0.8, 0.02))
    mix_into(out, s1, 0.0)
    mix_into(out, breath, 0.19, 0.08)
    mix_into(out, s2, 0.22)
    return finish(out, 0.75)


def order_ok_2():
    """"Yay!": an ee-to-ah-to-ay glide with a rise-fall pitch."""
    dur = 0.42
    pitch = lerp_points([(0.0, 330.0), (0.35, 450.0), (1.0, 380.0)])
    ee = (300.0, 2300.0, 3000.0)
    ah = (760.0, 1500.0, 2600.0)
    ay = (450.0, 2050.0, 2800.0)
    track = lerp_points([(0.0, ee), (0.15, ee), (0.45, ah), (0.75, ah), (1.0, ay)])

    def formants(x):
        f1, f2, f3 = track(x)
        return [(f1, 110.0, 1.0), (f2, 180.0, 0.45), (f3, 260.0, 0.2)]

    vib = [1.0 + 0.04 * math.sin(TAU * 7.0 * i / SR) for i in range(ns(dur))]
    env = mul(adsr(dur, 0.03, 0.08, 0.85, 0.12), vib)
    return finish(voice(dur, pitch, formants, env), 0.75)


def received():
    """Little ascending sparkle."""
    r = rng_for("received")
    out = silence(0.65)
    for i, note in enumerate((84, 88, 91, 96, 100)):  # C6 E6 G6 C7 E7
        f = midi_hz(note) * (1.0 + r.uniform(-0.003, 0.003))
        ping = partials(0.4, f, [1.0, 3.0], [1.0, 0.12], [0.1, 0.04])
        mix_into(out, ping, 0.045 * i + r.uniform(0.0, 0.006), 0.7 + 0.06 * i)
    shimmer = mul(highpass(noise(0.5, r), 6000), perc(0.5, 0.12, 0.05))
    mix_into(out, shimmer, 0.02, 0.12)
    return finish(out, 0.7)


def time_up():
    """Twin-bell alarm clock: two rings of rapid hammer strikes."""
    out = silence(1.4)
    bells = ((2100.0, [1.0, 2.71, 5.13], [1.0, 0.4, 0.15]),
             (2480.0, [1.0, 2.65, 4.9], [0.9, 0.35, 0.12]))
    strikes = []
    for start in (0.0, 0.62):
        t, k = start, 0
        while t < start + 0.48:
            strikes.append((t, k % 2))
            t += 1.0 / 36.0
            k += 1
    for t, which in strikes:
        f, ratios, amps = bells[which]
        mix_into(out, partials(0.25, f, ratios, amps, [0.07, 0.03, 0.015]), t)
    return finish(out, 0.75)


def _brass(dur, note, vib_depth=0.0, bend=0.0):
    """Brass-ish tone: two detuned saws through a low-pass that opens with
    the envelope; bend shifts the pitch by semitones over the note."""
    f = midi_hz(note)
    env = adsr(dur, 0.035, 0.12, 0.75, min(0.12, dur * 0.4))
    pitch_a = lambda x: f * 2.0 ** ((bend * x * x + 0.04) / 12.0)
    pitch_b = lambda x: f * 2.0 ** ((bend * x * x - 0.04) / 12.0)
    vib = (5.5, vib_depth) if vib_depth else None
    tone = [a + b + 0.3 * c for a, b, c in zip(
        osc(dur, pitch_a, "saw", vibrato=vib),
        osc(dur, pitch_b, "saw", vibrato=vib, phase=0.3),
        osc(dur, pitch_a, "square", vibrato=vib))]
    n = len(env)
    tone = lowpass(tone, lambda x: 500.0 + 3200.0 * env[min(n - 1, int(x * n))])
    return mul(lowpass(tone, 5000), env)


def win():
    """Short triumphant fanfare in C major, ending on a held chord."""
    r = rng_for("win")
    out = silence(2.25)
    line = ((0.00, 0.12, (67,)), (0.12, 0.12, (72,)), (0.24, 0.12, (76,)),
            (0.36, 0.34, (79,)), (0.72, 0.13, (76,)),
            (0.86, 1.25, (72, 76, 79, 84)))
    for at, d, chord in line:
        for note in chord:
            vib = 0.12 if d > 1.0 else 0.0
            mix_into(out, _brass(d, note, vib), at, 1.0 / math.sqrt(len(chord)))
    for at, tau in ((0.36, 0.15), (0.86, 0.35)):
        boom = mul(osc(0.8, 130.0, "sine", to=62.0), perc(0.8, tau, 0.003))
        mix_into(out, boom, at, 0.9)
    cym = mul(lowpass(highpass(noise(1.2, r), 5000), 11000), perc(1.2, 0.35, 0.004))
    mix_into(out, cym, 0.86, 0.45)
    return finish(out, 0.8)


def lose():
    """Sad trombone: "wah wah wah waaah" stepping down by semitones."""
    out = silence(2.35)
    steps = ((0.00, 0.40, 55, 0.0, 0.0), (0.42, 0.40, 54, 0.0, 0.0),
             (0.84, 0.40, 53, 0.0, 0.0), (1.26, 1.05, 52, 0.35, -0.6))
    for at, d, note, vib, bend in steps:
        tone = _brass(d, note, vib, bend)
        n = len(tone)
        wah = lowpass(tone, lambda x: 350.0 + 1500.0 * math.sin(math.pi * min(1.0, x * 1.6)) ** 2)
        mix_into(out, [a + 0.3 * b for a, b in zip(wah, tone[:n])], at)
    return finish(lowpass(out, 3500), 0.8)


def kitchen_ambience():
    """4 s seamless bed: hood/fridge hum, soft air, a few distant clinks."""
    r = rng_for("kitchen_ambience")
    length, xf = 4.0, 0.5
    n = ns(length)
    air = lowpass(lowpass(noise(length + xf, r), 450), 900)
    air = loop_crossfade(air, n, ns(xf))
    peak = max(abs(v) for v in air) or 1.0
    out = [0.5 * v / peak for v in air]
    # integer-Hz partials and a 0.5 Hz swell repeat exactly every 4 s
    for i in range(n):
        t = i / SR
        swell = 0.85 + 0.15 * math.sin(TAU * 0.5 * t)
        out[i] += swell * (0.10 * math.sin(TAU * 60 * t) + 0.09 * math.sin(TAU * 120 * t)
                           + 0.05 * math.sin(TAU * 180 * t) + 0.03 * math.sin(TAU * 240 * t))
    for at in (0.55, 1.65, 2.4, 3.85):
        f = r.uniform(1800.0, 3200.0)
        clink = partials(0.3, f, [1.0, 2.76, 5.4], [1.0, 0.4, 0.15],
                         [r.uniform(0.05, 0.12), 0.04, 0.02])
        mix_into(out, lowpass(clink, 6000), at, r.uniform(0.1, 0.18), wrap=True)
    pan = mul(bandpass(noise(0.25, r), 650.0, 4.0), perc(0.25, 0.05, 0.003))
    mix_into(out, pan, 2.95, 0.35, wrap=True)
    return finish(out, 0.35, loop=True)


def menu_tap():
    """UI click."""
    r = rng_for("menu_tap")
    click = mul(osc(0.05, 1800.0, "sine"), perc(0.05, 0.006, 0.0005))
    body = mul(osc(0.05, 420.0, "sine"), perc(0.05, 0.01, 0.001))
    tick = mul(highpass(noise(0.004, r), 3000), perc(0.004, 0.001, 0.0002))
    out = [a + 0.5 * b for a, b in zip(click, body)]
    return finish(mix_into(out, tick, 0.0, 0.5), 0.6)


# ---------------------------------------------------------------- music

BPM = 120.0
BEAT = 60.0 / BPM
BARS = 8
SWING = 0.58  # a swung eighth lands at 58 % of the beat


def _when(bar, beat):
    whole = math.floor(beat)
    frac = beat - whole
    if abs(frac - 0.5) < 1e-9:
        frac = SWING
    return (bar * 4 + whole + frac) * BEAT


# chord per bar: (bass root midi, quality, chord tones midi)
PROGRESSION = [
    (36, "maj", (60, 64, 67)),   # C
    (33, "min", (57, 60, 64)),   # Am
    (41, "maj", (57, 60, 65)),   # F
    (43, "maj", (55, 59, 62)),   # G
    (36, "maj", (60, 64, 67)),   # C
    (33, "min", (57, 60, 64)),   # Am
    (41, "maj", (57, 60, 65)),   # F
    (43, "dom", (55, 59, 62, 65)),  # G7
]

BOOGIE = {"maj": (0, 4, 7, 9), "min": (0, 3, 7, 8), "dom": (0, 4, 7, 10)}

MELODY = [
    [(0, 1, 76), (1, .5, 79), (1.5, .5, 81), (2, 1, 79), (3, 1, 76)],
    [(0, 1, 72), (1, .5, 76), (1.5, .5, 74), (2, 1.5, 72), (3.5, .5, 69)],
    [(0, .5, 77), (.5, .5, 79), (1, 1, 81), (2, .5, 84), (2.5, .5, 81), (3, 1, 77)],
    [(0, 1.5, 74), (1.5, .5, 76), (2, 1, 77), (3, 1, 71)],
    [(0, 1, 76), (1, .5, 79), (1.5, .5, 81), (2, 1, 79), (3, .5, 76), (3.5, .5, 79)],
    [(0, 1, 81), (1, 1, 79), (2, 1, 76), (3, 1, 72)],
    [(0, .5, 81), (.5, .5, 81), (1, .5, 79), (1.5, .5, 77), (2, 1, 81), (3, 1, 84)],
    [(0, 1, 83), (1, .5, 81), (1.5, .5, 79), (2, 1, 77), (3, 1, 74)],
]


def _lead(dur, note):
    f = midi_hz(note)
    vib = (5.0, 0.08) if dur > 0.4 else None
    tone = [0.5 * a + 0.7 * b for a, b in zip(osc(dur, f, "square", duty=0.25, vibrato=vib),
                                               osc(dur, f, "tri", vibrato=vib))]
    return mul(lowpass(tone, 3200), adsr(dur, 0.008, 0.1, 0.6, 0.05))


def _epiano(dur, note):
    """Light FM electric-piano stab."""
    f = midi_hz(note)
    n = ns(dur)
    w = TAU * f / SR
    out = [0.0] * n
    for i in range(n):
        index = 1.4 * math.exp(-i / (0.12 * SR))
        out[i] = math.sin(w * i + index * math.sin(w * i))
    return mul(out, perc(dur, 0.18, 0.003))


def _bass(dur, note):
    f = midi_hz(note)
    tone = [a + 0.25 * b for a, b in zip(osc(dur, f, "tri"), osc(dur, f, "square"))]
    return mul(lowpass(tone, 900), adsr(dur, 0.005, 0.15, 0.5, 0.06))


def music():
    """8 bars of a swung diner tune at 120 bpm (16 s), looping seamlessly:
    boogie bass, off-beat piano stabs, a square/triangle lead, light drums.
    Everything is mixed with wrap-around so the tails of bar 8 sound at the
    start of bar 1."""
    r = rng_for("music")
    out = silence(BARS * 4 * BEAT)

    kick = mul(osc(0.18, 150.0, "sine", to=48.0), perc(0.18, 0.05, 0.001))
    snare = [a + 0.5 * b for a, b in zip(
        mul(lowpass(highpass(noise(0.16, r), 1200), 8000), perc(0.16, 0.05, 0.001)),
        mul(osc(0.16, 190.0, "sine", to=160.0), perc(0.16, 0.03, 0.001)))]
    hat = mul(highpass(noise(0.05, r), 7000), perc(0.05, 0.012, 0.0005))

    cache = {}

    def render(kind, dur, note):
        key = (kind, round(dur, 4), note)
        if key not in cache:
            cache[key] = {"lead": _lead, "ep": _epiano, "bass": _bass}[kind](dur, note)
        return cache[key]

    for bar, (root, quality, chord) in enumerate(PROGRESSION):
        for beat, step in enumerate(BOOGIE[quality]):
            mix_into(out, render("bass", BEAT * 0.85, root + step), _when(bar, beat), 0.42,
                     wrap=True)
        for beat, length in ((1, 0.3), (2.5, 0.18), (3, 0.3)):
            for note in chord:
                mix_into(out, render("ep", length, note), _when(bar, beat), 0.13, wrap=True)
        for beat, length, note in MELODY[bar]:
            d = length * BEAT * 0.82
            mix_into(out, render("lead", d, note), _when(bar, beat), 0.3, wrap=True)
        for beat in (0, 2):
            mix_into(out, kick, _when(bar, beat), 0.45, wrap=True)
        for beat in (1, 3):
            mix_into(out, snare, _when(bar, beat), 0.16, wrap=True)
        for eighth in range(8):
            accent = 1.0 if eighth % 2 else 0.6
            mix_into(out, hat, _when(bar, eighth * 0.5), 0.07 * accent, wrap=True)
    return finish(out, 0.7, loop=True)


# ================================================================= main

CLIPS = [
    ("frying.ogg", frying),
    ("ready.ogg", ready),
    ("burnt.ogg", burnt),
    ("accepted.ogg", accepted),
    ("refused.ogg", refused),
    ("trash.ogg", trash),
    ("pick.ogg", pick),
    ("checkout.ogg", checkout),
    ("pouring.ogg", pouring),
    ("order_ok_1.ogg", order_ok_1),
    ("order_ok_2.ogg", order_ok_2),
    ("received.ogg", received),
    ("time_up.ogg", time_up),
    ("win.ogg", win),
    ("lose.ogg", lose),
    ("kitchen_ambience.ogg", kitchen_ambience),
    ("menu_tap.ogg", menu_tap),
    ("music.ogg", music),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    if not shutil.which("oggenc"):
        sys.exit("make_sounds: needs oggenc (Debian package vorbis-tools)")
    os.makedirs(out_dir, exist_ok=True)
    only = set(sys.argv[2:])
    for name, make in CLIPS:
        if only and name not in only:
            continue
        samples = make()
        write_ogg(os.path.join(out_dir, name), samples)
        print("%-22s %6.2f s" % (name, len(samples) / SR))


if __name__ == "__main__":
    main()
