#!/usr/bin/env python3
"""Synthesises every sound of the game and writes it under resources/Sounds/.

    python3 scripts/make_sounds.py          # writes Sfx/, Voice/, Bgm/ and README.md
    python3 scripts/make_sounds.py --check  # reads every file back: length, peak, clicks, loop seams

Nothing is recorded or downloaded: each clip is built here from sines, filtered noise and a
formant filter, with one fixed random seed per clip, so a run gives the same bytes every time.
Edit a recipe, run the script, listen, and commit the script and its output together.
"""
import array
import math
import os
import random
import sys
import wave
import zlib

SR = 22050
TAU = 2.0 * math.pi
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sounds")

SFX_PEAK = 10 ** (-1 / 20)  # effects sit just under full scale
BGM_PEAK = 10 ** (-6 / 20)  # music stays under the effects
LOOP_PEAK = 10 ** (-8 / 20)  # continuous tool loops run under everything else
SIZE_LIMIT = 6 * 1024 * 1024
SEAM_LIMIT = 0.03  # full-scale step allowed from the last to the first sample of a music loop
SEAM_NOISE = 3.0  # a noisy tool loop's seam step may be this many times its typical (RMS) step


# ---------------------------------------------------------------------------------------------
# Building blocks. A sound is a plain list of floats at SR, roughly within -1..1.


def samples(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix(dst, src, at=0, gain=1.0, wrap=False):
    """Adds src into dst from sample `at`; with wrap the tail that passes the end lands at the start."""
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(at + i) % n] += gain * v
        return
    for i, v in enumerate(src):
        j = at + i
        if 0 <= j < n:
            dst[j] += gain * v


def release(x, seconds=0.02):
    """Brings a note's end down to zero: a tone cut off mid-ring clicks."""
    n = len(x)
    r = min(samples(seconds), n // 3)
    for i in range(r):
        x[n - 1 - i] *= math.sin(0.5 * math.pi * i / r)
    return x


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def modal(freq, seconds, partials, attack=0.004, phase=0.0):
    """A struck or plucked tone: fixed partials, each (ratio, amplitude, decay seconds)."""
    n = samples(seconds)
    out = [0.0] * n
    nyq = SR * 0.45
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= nyq:
            continue
        # One complex rotation per sample gives sine and decay together.
        rot = complex(math.cos(TAU * f / SR), math.sin(TAU * f / SR)) * math.exp(-1.0 / (decay * SR))
        z = complex(math.cos(phase), math.sin(phase)) * amp
        for i in range(n):
            out[i] += z.imag
            z *= rot
    ramp = max(1, samples(attack))
    for i in range(min(ramp, n)):
        out[i] *= i / ramp
    return release(out)


def glide(seconds, pitch, partials, amp_env, vibrato=(0.0, 0.0)):
    """A tone whose pitch follows pitch(t); partials are (harmonic ratio, amplitude)."""
    n = samples(seconds)
    out = [0.0] * n
    ph = 0.0
    depth, rate = vibrato
    nyq = SR * 0.45
    for i in range(n):
        t = i / SR
        f = pitch(t) * (1.0 + depth * math.sin(TAU * rate * t))
        ph += TAU * f / SR
        s = 0.0
        for ratio, a in partials:
            if f * ratio < nyq:
                s += a * math.sin(ratio * ph)
        out[i] = s * amp_env(t)
    return release(out, 0.008)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / SR)
    y, s = [], 0.0
    for v in x:
        s += a * (v - s)
        y.append(s)
    return y


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, centre, q, gain=1.0):
    """State-variable band-pass; centre may be a number or a function of time in seconds."""
    y = []
    low = band = 0.0
    damp = 1.0 / q
    for i, v in enumerate(x):
        fc = centre(i / SR) if callable(centre) else centre
        f = 2.0 * math.sin(math.pi * min(fc, SR / 6.0) / SR)
        low += f * band
        high = v - low - damp * band
        band += f * high
        y.append(band * gain)
    return y


def squelch(seconds, rng, centre, q, gain=1.0):
    """Wet noise: two band-passes and a low-pass keep it round, not hissy."""
    wet = bandpass(bandpass(noise(seconds, rng), centre, q, 1.0 / q), centre, q, gain)
    return lowpass(wet, 2500)


def envelope(x, env):
    return release([v * env(i / SR) for i, v in enumerate(x)], 0.005)


def decay_env(attack, decay):
    def env(t):
        rise = min(1.0, t / attack) if attack > 0 else 1.0
        return rise * math.exp(-t / decay)

    return env


def chirp(f0, f1, seconds, decay, harmonics=((1, 1.0),), curve=8.0, attack=0.002):
    """A blip that slides from f0 to f1, fast at first: pops, bubbles and blips."""
    span = f1 - f0
    return glide(
        seconds,
        lambda t: f0 + span * (1.0 - math.exp(-curve * t / seconds)) / (1.0 - math.exp(-curve)),
        harmonics,
        decay_env(attack, decay),
    )


def fade(x, fade_in=0.002, fade_out=0.015):
    """Short ramps at both ends so no effect starts or stops with a click."""
    n = len(x)
    a, b = samples(fade_in), samples(fade_out)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def normalise(x, peak):
    top = max(abs(v) for v in x) or 1.0
    return [v * peak / top for v in x]


def circular(fn, x):
    """Runs a one-way filter over a loop as if it had always been playing: the second pass starts
    from the state the first pass ended in, so the last sample leads into the first."""
    return fn(x + x)[len(x):]


def echo(x, taps):
    """Circular multi-tap echo: a little room around the music, wrapped so the seam stays whole."""
    n = len(x)
    y = list(x)
    for delay, gain in taps:
        d = samples(delay)
        for i in range(n):
            y[i] += gain * x[i - d]  # negative index wraps to the loop's end
    return y


# ---------------------------------------------------------------------------------------------
# Instruments shared by effects and music.

BELL = [(1.0, 1.0, 0.55), (2.0, 0.35, 0.25), (3.01, 0.18, 0.12), (4.17, 0.08, 0.07)]
MARIMBA = [(1.0, 1.0, 0.42), (3.93, 0.22, 0.05), (9.2, 0.04, 0.015)]
PLUCK = [(1.0, 1.0, 0.35), (2.0, 0.45, 0.16), (3.0, 0.22, 0.09), (4.0, 0.1, 0.05), (5.0, 0.05, 0.03)]
BASS = [(1.0, 1.0, 0.6), (2.0, 0.3, 0.25), (3.0, 0.08, 0.1)]
WOOD = [(1.0, 1.0, 0.045), (2.76, 0.35, 0.018), (5.4, 0.1, 0.008)]
COIN = [(1.0, 1.0, 0.22), (2.41, 0.4, 0.12), (3.98, 0.22, 0.07), (5.93, 0.08, 0.04)]


def formant_voice(seconds, pitch, amp_env, formants, rng, breath=0.06, vibrato=(0.0, 0.0)):
    """A small animal voice: a buzzy source through band-passes at the mouth's resonances."""
    source = glide(seconds, pitch, [(k, 1.0 / k) for k in range(1, 12)], lambda t: 1.0, vibrato)
    air = noise(seconds, rng)
    source = [s + breath * 4.0 * a for s, a in zip(source, air)]
    out = [0.0] * len(source)
    for centre, q, gain in formants:
        mix(out, bandpass(source, centre, q, gain))
    return envelope(out, amp_env)


def swell(attack, hold, fall):
    def env(t):
        if t < attack:
            return math.sin(0.5 * math.pi * t / attack)
        if t < attack + hold:
            return 1.0
        r = (t - attack - hold) / fall
        return max(0.0, math.cos(0.5 * math.pi * min(1.0, r)))

    return env


# ---------------------------------------------------------------------------------------------
# Effects. Each recipe gets its own seeded generator, so editing one never changes another.


def sfx_button_tap(rng):
    x = silence(0.16)
    mix(x, modal(760, 0.16, WOOD, attack=0.001))
    tick = bandpass(noise(0.012, rng), 1800, 1.5, 0.6)
    mix(x, envelope(tick, decay_env(0.0005, 0.003)))
    return x


def sfx_done_task(rng):
    x = silence(1.1)
    mix(x, modal(midi(84), 0.9, BELL), 0)
    mix(x, modal(midi(91), 0.95, BELL), samples(0.11), 0.9)
    mix(x, modal(midi(96), 0.8, BELL), samples(0.11), 0.18)
    return x


def sfx_tick_ok(rng):
    x = silence(0.32)
    mix(x, modal(midi(100), 0.3, [(1.0, 1.0, 0.06), (2.0, 0.25, 0.03)], attack=0.001))
    for k in range(4):
        f = midi(103 + rng.choice((0, 2, 4, 7)))
        mix(x, modal(f, 0.12, [(1.0, 1.0, 0.025)], attack=0.001), samples(0.03 + 0.035 * k), 0.35)
    return x


def sfx_pulled_out_worm(rng):
    x = silence(0.42)
    # The suction: a rising, wet-sounding glide that snaps off into a round plop.
    suck = glide(0.12, lambda t: 180 + 2600 * t, [(1, 1.0), (2, 0.25)], swell(0.04, 0.04, 0.04))
    mix(x, bandpass(suck, 700, 2.0, 1.2))
    mix(x, chirp(520, 180, 0.22, 0.06, ((1, 1.0), (2, 0.2))), samples(0.11))
    goo = squelch(0.2, rng, lambda t: 1200 - 3500 * t, 4.0, 0.5)
    mix(x, envelope(goo, decay_env(0.01, 0.05)), samples(0.1))
    return x


def sfx_liquid(rng):
    x = silence(0.4)
    wet = squelch(0.32, rng, lambda t: 500 + 1800 * math.sin(math.pi * t / 0.32), 3.0, 0.7)
    mix(x, envelope(wet, swell(0.03, 0.08, 0.2)))
    for k in range(3):
        f = 500 + rng.random() * 500
        mix(x, chirp(f, f * 2.2, 0.07, 0.025), samples(0.05 + 0.08 * k + rng.random() * 0.02), 0.45)
    return x


def sfx_touch(rng):
    x = silence(0.14)
    mix(x, chirp(340, 240, 0.12, 0.03, ((1, 1.0), (2, 0.15)), attack=0.001))
    tap = lowpass(noise(0.02, rng), 2500)
    mix(x, envelope(tap, decay_env(0.0005, 0.004)), 0, 0.8)
    return x


def sfx_small_pop(rng):
    x = silence(0.18)
    mix(x, chirp(950, 320, 0.08, 0.022, ((1, 1.0), (2, 0.2)), attack=0.001))
    air = highpass(noise(0.03, rng), 1500)
    mix(x, envelope(air, decay_env(0.0005, 0.006)), 0, 0.3)
    return x


def sfx_nail_clipper(rng):
    x = silence(0.12)
    for at, f in ((0.0, 2400), (0.018, 3100)):
        snap = bandpass(noise(0.02, rng), f, 6.0, 1.0)
        mix(x, envelope(snap, decay_env(0.0003, 0.004)), samples(at))
    mix(x, modal(1900, 0.1, [(1.0, 1.0, 0.012), (2.3, 0.3, 0.006)], attack=0.0005), 0, 0.5)
    return lowpass(x, 5000)


def sfx_nail_clipper_done(rng):
    x = silence(0.36)
    tone = ((1, 1.0), (2, 0.2), (3, 0.08))
    mix(x, chirp(midi(84), midi(86), 0.12, 0.06, tone))
    mix(x, chirp(midi(91), midi(91.3), 0.24, 0.1, tone), samples(0.09))
    return x


def sfx_nail_clipper_fail(rng):
    x = silence(0.45)
    mix(x, chirp(200, 120, 0.42, 0.12, ((1, 1.0), (2.4, 0.15), (3.1, 0.05)), curve=4.0, attack=0.004))
    return x


def sfx_casing(rng):
    # An elastic little snap: a plucked blip that bends up and settles.
    x = silence(0.22)
    mix(x, chirp(420, 760, 0.18, 0.05, ((1, 1.0), (2, 0.3), (3, 0.1)), curve=12.0, attack=0.001))
    flick = bandpass(noise(0.015, rng), 2200, 3.0, 0.5)
    mix(x, envelope(flick, decay_env(0.0003, 0.003)))
    return x


def sfx_pop_flea(rng):
    x = silence(0.1)
    mix(x, chirp(1700, 700, 0.06, 0.014, attack=0.0008))
    return x


def sfx_thwack(rng, squish):
    x = silence(0.34 if squish else 0.22)
    slap = bandpass(noise(0.12, rng), 900, 0.9, 1.0)
    mix(x, envelope(lowpass(slap, 2500), decay_env(0.001, 0.025)))
    mix(x, chirp(170, 90, 0.14, 0.04, attack=0.002), 0, 0.9)
    if squish:
        goo = squelch(0.2, rng, lambda t: 1500 - 4000 * t, 5.0, 0.8)
        mix(x, envelope(goo, swell(0.02, 0.03, 0.12)), samples(0.05), 0.8)
    return x


def sfx_bubble(rng):
    x = silence(0.7)
    at = 0.0
    for _ in range(7):
        f = 450 + rng.random() * 650
        mix(x, chirp(f, f * (1.8 + rng.random() * 0.6), 0.08, 0.025), samples(at), 0.5 + 0.5 * rng.random())
        at += 0.05 + rng.random() * 0.07
    return x


def sfx_gel(rng):
    x = silence(0.75)
    goo = squelch(0.7, rng, lambda t: 300 + 900 * t + 150 * math.sin(TAU * 9 * t), 6.0, 1.0)
    mix(x, envelope(goo, swell(0.08, 0.35, 0.25)))
    hum = glide(0.7, lambda t: 150 + 110 * t, [(1, 1.0), (2, 0.4), (3, 0.15)], swell(0.1, 0.3, 0.3),
                (0.04, 7))
    mix(x, lowpass(hum, 900), 0, 0.35)
    return x


def sfx_acne(rng):
    x = silence(0.3)
    mix(x, chirp(800, 260, 0.08, 0.02, ((1, 1.0), (2, 0.15)), attack=0.001))
    goo = squelch(0.18, rng, lambda t: 1300 - 4500 * t, 5.0, 0.7)
    mix(x, envelope(goo, swell(0.015, 0.03, 0.1)), samples(0.04))
    return x


def sfx_completed(rng):
    x = silence(1.6)
    brass = [(1.0, 1.0, 0.5), (2.0, 0.5, 0.3), (3.0, 0.25, 0.2), (4.0, 0.12, 0.12), (5.0, 0.06, 0.08)]
    for k, note in enumerate((72, 76, 79)):
        mix(x, modal(midi(note), 0.35, brass), samples(0.11 * k), 0.8)
    for note, gain in ((84, 0.9), (79, 0.4), (76, 0.35), (72, 0.3)):
        held = glide(1.2, lambda t, f=midi(note): f, [(1, 1.0), (2, 0.35), (3, 0.12)],
                     swell(0.01, 0.35, 0.8), (0.006, 5.5))
        mix(x, held, samples(0.33), gain * 0.6)
    for k in range(5):
        mix(x, modal(midi(96 + (0, 4, 7, 12, 16)[k]), 0.3, BELL), samples(0.36 + 0.07 * k), 0.12)
    return x


def sfx_get_prize(rng):
    x = silence(1.2)
    for k, note in enumerate((84, 88, 91, 96, 100, 103)):
        mix(x, modal(midi(note), 0.7, BELL), samples(0.06 * k), 0.55 + 0.08 * k)
    for _ in range(10):
        f = midi(100 + rng.choice((0, 3, 7, 12)))
        mix(x, modal(f, 0.15, [(1.0, 1.0, 0.04)], attack=0.001), samples(0.25 + rng.random() * 0.6), 0.25)
    return x


def sfx_balloon_burst(rng):
    x = silence(0.45)
    mix(x, chirp(260, 90, 0.12, 0.04, attack=0.001))
    puff = lowpass(noise(0.4, rng), 3000)
    mix(x, envelope(puff, decay_env(0.001, 0.07)), 0, 0.9)
    return x


def sfx_get_money(rng):
    x = silence(0.7)
    for k, note in enumerate((88, 95, 100)):
        mix(x, modal(midi(note), 0.5, COIN, attack=0.0025), samples(0.075 * k), 0.8 if k < 2 else 0.55)
    return x


def sfx_soap_loop(rng):
    # Scrubbing, two strokes a second; whole strokes only so the loop closes on itself.
    n = samples(2.0)
    foam = circular(lambda v: lowpass(bandpass(v, 1700, 0.9), 3500), [rng.uniform(-1, 1) for _ in range(n)])
    x = [v * (0.35 + 0.65 * math.sin(math.pi * 2.0 * i / SR) ** 2) for i, v in enumerate(foam)]
    for _ in range(6):
        f = 700 + rng.random() * 700
        mix(x, chirp(f, f * 2, 0.07, 0.02), rng.randrange(n), 0.5, wrap=True)
    return x


def sfx_vacuum_loop(rng):
    n = samples(2.0)
    rush = circular(lambda v: lowpass(bandpass(v, 1100, 0.7), 3000), [rng.uniform(-1, 1) for _ in range(n)])
    # 110 Hz and its harmonics repeat exactly 220 times in 2 s: the hum meets itself at the seam.
    hum = [0.25 * math.sin(TAU * 110 * i / SR) + 0.12 * math.sin(TAU * 220 * i / SR + 1.0)
           + 0.05 * math.sin(TAU * 330 * i / SR + 2.0) for i in range(n)]
    whir = [1.0 + 0.12 * math.sin(TAU * 3.0 * i / SR) for i in range(n)]
    return [(r + h) * w for r, h, w in zip(rush, hum, whir)]


def bark(rng, base, length):
    def pitch(t):
        rise = min(1.0, t / (0.22 * length))
        return base * (0.85 + 0.55 * math.sin(0.5 * math.pi * rise) - 0.35 * max(0.0, t / length - 0.3))

    return formant_voice(
        length, pitch, swell(0.012, 0.25 * length, 0.65 * length),
        [(lambda t: 700 + 500 * math.sin(math.pi * min(1.0, t / length)), 4.0, 1.0),
         (1400, 6.0, 0.55), (2700, 8.0, 0.25)],
        rng, breath=0.05)


def dog_happy(rng, base=560, scale=1.0):
    x = silence(0.62 * scale)
    mix(x, bark(rng, base, 0.14 * scale))
    mix(x, bark(rng, base * 1.12, 0.16 * scale), samples(0.22 * scale))
    return x


def whimper(rng, base, length):
    return formant_voice(
        length, lambda t: base * (1.0 - 0.3 * t / length + 0.12 * math.sin(math.pi * t / length)),
        swell(0.05, 0.3 * length, 0.6 * length),
        [(450, 5.0, 1.0), (lambda t: 2100 - 1100 * t / length, 7.0, 0.7), (2900, 9.0, 0.2)],
        rng, breath=0.08, vibrato=(0.025, 6.5))


def dog_sad(rng, base=900, scale=1.0):
    x = silence(0.95 * scale)
    mix(x, whimper(rng, base, 0.28 * scale))
    mix(x, whimper(rng, base * 0.94, 0.5 * scale), samples(0.38 * scale))
    return x


# ---------------------------------------------------------------------------------------------
# Music. A loop is a whole number of beats rendered into a circular buffer: a note that rings past
# the end carries on at the start, exactly as it will when the player loops the clip.


class Song:
    def __init__(self, bpm, bars):
        self.beat = SR * 60.0 / bpm
        self.length = int(round(self.beat * 4 * bars))
        self.mix = [0.0] * self.length
        self.cache = {}

    def at(self, beat):
        return int(round(beat * self.beat)) % self.length

    def note(self, beat, sound_key, make, gain):
        if sound_key not in self.cache:
            self.cache[sound_key] = make()
        mix(self.mix, self.cache[sound_key], self.at(beat), gain, wrap=True)


def percussion(rng):
    kick = glide(0.25, lambda t: 50 + 80 * math.exp(-t / 0.03), [(1, 1.0)], decay_env(0.003, 0.08))
    shakers = []
    for _ in range(4):
        s = highpass(noise(0.06, rng), 5000)
        shakers.append(envelope(s, lambda t: min(1.0, t / 0.008) * math.exp(-t / 0.018)))
    snare = bandpass(noise(0.18, rng), 1800, 0.8, 1.0)
    snare = envelope(lowpass(snare, 4000), decay_env(0.002, 0.045))
    mix(snare, modal(190, 0.18, [(1.0, 1.0, 0.05)]), 0, 0.5)
    return kick, shakers, snare


CHORDS = {  # chord name -> (bass root, chord tones in the middle octave)
    "F": (41, (53, 57, 60)), "Dm": (38, (50, 53, 57)), "Bb": (46, (50, 53, 58)),
    "C": (36, (52, 55, 60)), "Am": (45, (52, 57, 60)),
    "G": (43, (55, 59, 62)), "Em": (40, (52, 55, 59)), "D": (38, (54, 57, 62)),
    "Bm": (47, (54, 59, 62)),
}


def play_melody(song, start_bar, bars, voice, gain, length=0.9):
    beat = start_bar * 4.0
    for bar in bars:
        for note, dur in bar:
            if note:
                song.note(beat, (id(voice), note, length), lambda n=note: modal(midi(n), length, voice), gain)
            beat += dur


def bgm_home(rng):
    """Home room: 96 BPM in F, marimba arpeggios, a plucked tune, round bass, soft shaker."""
    song = Song(96, 8)
    progression = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C"]
    kick, shakers, _ = percussion(rng)
    for bar, name in enumerate(progression):
        root, (a, b, c) = CHORDS[name]
        pattern = (a, c, b, c, a + 12, c, b, c) if bar < 4 else (a, b, c, a + 12, c, b, a + 12, c)
        for k, n in enumerate(pattern):
            song.note(bar * 4 + k * 0.5, ("mar", n), lambda n=n: modal(midi(n), 1.0, MARIMBA), 0.22)
        for beat, n, g in ((0, root, 0.55), (2, root + 7, 0.45), (3.5, root + 12, 0.25)):
            song.note(bar * 4 + beat, ("bass", n), lambda n=n: modal(midi(n), 1.2, BASS, attack=0.01), g)
        for beat in (0, 2):
            song.note(bar * 4 + beat, "kick", lambda: kick, 0.18)
        for k in range(8):
            s = shakers[(bar + k) % 4]
            song.note(bar * 4 + k * 0.5 + 0.25, ("sh", (bar + k) % 4), lambda s=s: s, 0.05 if k % 2 else 0.08)
        if bar % 2 == 1:
            song.note(bar * 4 + 3.5, "wood", lambda: modal(1200, 0.15, WOOD, attack=0.001), 0.12)
    q, e, h, dq = 1.0, 0.5, 2.0, 1.5
    play_melody(song, 0, [
        [(69, q), (72, q), (77, dq), (76, e)],
        [(74, q), (72, q), (69, h)],
        [(70, q), (74, q), (77, q), (74, q)],
        [(76, q), (74, q), (72, h)],
        [(77, q), (76, e), (74, e), (72, q), (69, q)],
        [(72, q), (76, q), (81, h)],
        [(79, q), (77, q), (74, q), (70, q)],
        [(72, q), (74, q), (76, q), (79, q)],
    ], PLUCK, 0.42, 1.1)
    out = echo(song.mix, [(0.043, 0.18), (0.071, 0.12), (0.113, 0.07), (60.0 / 96 * 0.75, 0.12)])
    return circular(lambda v: lowpass(v, 6500), out)


def bgm_level(rng):
    """Treatment table: 120 BPM in G, bouncy bass, off-beat plucked chords, a marimba tune."""
    song = Song(120, 12)
    progression = ["G", "Em", "C", "D", "G", "Em", "C", "D", "C", "D", "Em", "D"]
    kick, shakers, snare = percussion(rng)
    for bar, name in enumerate(progression):
        root, chord = CHORDS[name]
        for k in range(4):
            for n in chord:
                song.note(bar * 4 + k + 0.5, ("chord", n), lambda n=n: modal(midi(n + 12), 0.4, PLUCK), 0.1)
        for k, step in enumerate((0, 0, 7, 12, 0, 0, 7, 10 if name == "D" else 12)):
            n = root + step
            song.note(bar * 4 + k * 0.5, ("bass", n), lambda n=n: modal(midi(n), 0.45, BASS, 0.008), 0.4)
        for beat in (0, 2):
            song.note(bar * 4 + beat, "kick", lambda: kick, 0.2)
        for beat in (1, 3):
            song.note(bar * 4 + beat, "snare", lambda: snare, 0.1)
        for k in range(8):
            s = shakers[(bar * 3 + k) % 4]
            song.note(bar * 4 + k * 0.5, ("sh", (bar * 3 + k) % 4), lambda s=s: s, 0.07 if k % 2 else 0.04)
    q, e, h, dq = 1.0, 0.5, 2.0, 1.5
    play_melody(song, 0, [
        [(74, e), (74, e), (71, q), (74, q), (79, q)],
        [(76, q), (74, e), (71, e), (67, h)],
        [(72, q), (76, q), (79, q), (76, q)],
        [(74, dq), (72, e), (71, q), (69, q)],
        [(71, e), (74, e), (79, q), (78, e), (76, e), (74, q)],
        [(76, q), (79, q), (83, h)],
        [(84, q), (83, e), (81, e), (79, q), (76, q)],
        [(78, q), (76, q), (74, h)],
        [(76, q), (72, q), (76, q), (79, q)],
        [(78, q), (74, q), (78, q), (81, q)],
        [(79, q), (76, q), (71, q), (76, q)],
        [(74, h), (72, q), (69, q)],
    ], MARIMBA, 0.5, 0.8)
    out = echo(song.mix, [(0.037, 0.16), (0.061, 0.1), (0.097, 0.06), (0.375, 0.1)])
    return circular(lambda v: lowpass(v, 7000), out)


# ---------------------------------------------------------------------------------------------
# The catalogue: folder, clip name, how it is made, what it sounds like. The game plays each by its
# resource path, "Sounds/<folder>/<name>"; loops must close on themselves.

def puppy_happy(rng):
    return dog_happy(rng, 760, 0.8)


def puppy_sad(rng):
    return dog_sad(rng, 1150, 0.8)


# The special levels' animals. Each is a formant voice like the dogs', shaped to its kind.

def mew(rng, f0, f1, f2, length, vibrato=(0.02, 6.0)):
    """A cat's mew: the pitch rises then falls while the mouth opens ("ee" to "ow")."""
    def pitch(t):
        u = t / length
        return f0 + (f1 - f0) * math.sin(math.pi * min(1.0, u / 0.6) * 0.5) - (f1 - f2) * max(0.0, u - 0.6) / 0.4
    return formant_voice(
        length, pitch, swell(0.03, 0.45 * length, 0.5 * length),
        [(lambda t: 1900 - 1100 * min(1.0, t / length * 1.4), 6.0, 1.0), (2900, 8.0, 0.45), (700, 4.0, 0.35)],
        rng, breath=0.04, vibrato=vibrato)


def kitten_happy(rng):
    # A rolled "mrrp" and a bright mew.
    x = silence(0.72)
    trill = mew(rng, 620, 700, 660, 0.16, vibrato=(0.06, 28.0))
    mix(x, trill)
    mix(x, mew(rng, 760, 1050, 820, 0.42), samples(0.22))
    return x


def kitten_sad(rng):
    x = silence(0.9)
    mix(x, mew(rng, 820, 900, 560, 0.82, vibrato=(0.03, 5.0)))
    return x


def squeak(rng, f0, f1, length):
    return formant_voice(length, lambda t: f0 + (f1 - f0) * t / length, swell(0.01, 0.3 * length, 0.6 * length),
                         [(2200, 5.0, 1.0), (3400, 7.0, 0.4)], rng, breath=0.1)


def bunny_happy(rng):
    # Three soft, quick chirps.
    x = silence(0.5)
    for k, at in enumerate((0.0, 0.13, 0.26)):
        mix(x, squeak(rng, 1300 + 120 * k, 1700 + 120 * k, 0.07), samples(at))
    return x


def bunny_sad(rng):
    x = silence(0.6)
    mix(x, squeak(rng, 1400, 950, 0.45))
    return x


def oink(rng, base, length):
    # A nasal grunt: a low buzz through a narrow nose, roughened by a fast flutter.
    def env(t):
        return swell(0.02, 0.35 * length, 0.55 * length)(t) * (0.75 + 0.25 * math.sin(TAU * 32 * t))
    return formant_voice(length, lambda t: base * (1.05 - 0.2 * t / length), env,
                         [(520, 5.0, 1.0), (1150, 7.0, 0.6), (2300, 9.0, 0.2)], rng, breath=0.12)


def piglet_happy(rng):
    x = silence(0.6)
    mix(x, oink(rng, 300, 0.15))
    mix(x, oink(rng, 340, 0.17), samples(0.24))
    return x


def piglet_sad(rng):
    x = silence(0.75)
    mix(x, formant_voice(0.6, lambda t: 620 - 200 * t / 0.6, swell(0.04, 0.25, 0.3),
                         [(900, 5.0, 1.0), (2300, 8.0, 0.5)], rng, breath=0.08, vibrato=(0.02, 7.0)))
    return x


def fox_happy(rng):
    # Three quick, high yips.
    x = silence(0.55)
    for k, at in enumerate((0.0, 0.14, 0.28)):
        mix(x, bark(rng, 980 + 60 * k, 0.09), samples(at))
    return x


def fox_sad(rng):
    x = silence(0.8)
    mix(x, whimper(rng, 1350, 0.62))
    return x


def bleat(rng, base, length, fall):
    # "Baa": an open vowel with the wobble of a young lamb's voice.
    return formant_voice(
        length, lambda t: base * (1.0 - fall * t / length), swell(0.04, 0.45 * length, 0.45 * length),
        [(850, 5.0, 1.0), (1350, 6.0, 0.7), (2600, 8.0, 0.25)], rng, breath=0.05, vibrato=(0.05, 7.5))


def lamb_happy(rng):
    x = silence(0.7)
    mix(x, bleat(rng, 480, 0.55, 0.05))
    return x


def lamb_sad(rng):
    x = silence(0.95)
    mix(x, bleat(rng, 400, 0.85, 0.18))
    return x


CLIPS = [
    ("Bgm", "bgm", bgm_home,
     "home room music: 20 s loop at 96 BPM in F, marimba, plucked tune, bass, shaker"),
    ("Bgm", "BGM", bgm_level,
     "level music: 24 s loop at 120 BPM in G, bouncy bass, off-beat plucks, marimba tune"),
    ("Sfx", "sfx_button_tap", sfx_button_tap, "soft wooden pluck (every button; newspaper touch-down)"),
    ("Sfx", "Done task", sfx_done_task, "bright two-note bell chime, a fifth up"),
    ("Sfx", "Tick V ok", sfx_tick_ok, "tiny high sparkle tick"),
    ("Sfx", "pulled out worm", sfx_pulled_out_worm, "comic suction glide ending in a round plop"),
    ("Sfx", "Liquid", sfx_liquid, "short wet squish with two or three bubbles"),
    ("Sfx", "Touch", sfx_touch, "soft low tap"),
    ("Sfx", "sfx_bop_vecho", sfx_small_pop, "small pop (pliers squeeze a tick)"),
    ("Sfx", "Nail Clipper", sfx_nail_clipper, "crisp double click of the clippers"),
    ("Sfx", "Nail Clipper Done", sfx_nail_clipper_done, "happy two-step rising blip"),
    ("Sfx", "Nail Clipper Fail", sfx_nail_clipper_fail, "low soft bonk"),
    ("Sfx", "sfx_casing", sfx_casing, "short elastic snap (floss and acne extractor lock on)"),
    ("Sfx", "Pop_Flea", sfx_pop_flea, "tiny high pop (a flea reaches the vacuum)"),
    ("Sfx", "sfx_nhao_nhoet", lambda rng: sfx_thwack(rng, True), "soft thwack with a squish (insect hit)"),
    ("Sfx", "sfx_dap", lambda rng: sfx_thwack(rng, False), "soft paper thwack (newspaper swat)"),
    ("Sfx", "Bubble", sfx_bubble, "a run of bubbly pops"),
    ("Sfx", "sfx_gel", sfx_gel, "gooey squeeze of the cream tube"),
    ("Sfx", "sfx_acne", sfx_acne, "small pop and squelch"),
    ("Sfx", "Completed", sfx_completed, "short cheerful fanfare: C major arpeggio, held chord, sparkles"),
    ("Sfx", "get_prize", sfx_get_prize, "rising bell sparkle"),
    ("Sfx", "balloon_burst", sfx_balloon_burst, "soft pop with a puff of air"),
    ("Sfx", "get_money", sfx_get_money, "coin jingle: three bright metallic tones"),
    ("Sfx", "sfx_soap_loop", sfx_soap_loop,
     "loop, 2 s: foamy scrubbing, two strokes a second (the soap's audio source)"),
    ("Sfx", "sfx_vacuum_loop", sfx_vacuum_loop,
     "loop, 2 s: soft suction rush over a gentle hum (the vacuum's audio source)"),
    ("Sfx", "dog_happy", dog_happy, "dog, happy: two quick yips (pet sound loop)"),
    ("Sfx", "dog_sad", dog_sad, "dog, sad: a small two-part whimper (pet sound loop)"),
    ("Sfx", "puppy_happy", puppy_happy, "small dog, happy: higher, shorter yips"),
    ("Sfx", "puppy_sad", puppy_sad, "small dog, sad: higher, shorter whimper"),
    ("Sfx", "kitten_happy", kitten_happy, "kitten, happy: a rolled trill and a bright mew"),
    ("Sfx", "kitten_sad", kitten_sad, "kitten, sad: one long, falling mew"),
    ("Sfx", "bunny_happy", bunny_happy, "bunny, happy: three soft quick chirps"),
    ("Sfx", "bunny_sad", bunny_sad, "bunny, sad: a small falling squeak"),
    ("Sfx", "piglet_happy", piglet_happy, "piglet, happy: two little oinks"),
    ("Sfx", "piglet_sad", piglet_sad, "piglet, sad: a soft falling squeal"),
    ("Sfx", "fox_happy", fox_happy, "fox cub, happy: three quick high yips"),
    ("Sfx", "fox_sad", fox_sad, "fox cub, sad: a thin whine"),
    ("Sfx", "lamb_happy", lamb_happy, "lamb, happy: a wobbly baa"),
    ("Sfx", "lamb_sad", lamb_sad, "lamb, sad: a longer, lower, falling baa"),
    ("Voice", "dog_happy", dog_happy, "the same happy yips for the voice channel"),
    ("Voice", "dog_sad", dog_sad, "the same whimper for the voice channel"),
    ("Voice", "puppy_happy", puppy_happy, "the same small-dog yips for the voice channel"),
    ("Voice", "puppy_sad", puppy_sad, "the same small-dog whimper for the voice channel"),
]


def is_loop(folder, name):
    return folder == "Bgm" or name.endswith("_loop")


def peak_for(folder, name):
    if folder == "Bgm":
        return BGM_PEAK
    return LOOP_PEAK if is_loop(folder, name) else SFX_PEAK


def render(folder, name, recipe):
    # Seeded by name only, so the Sfx and Voice copies of a voice come out identical.
    rng = random.Random(zlib.crc32(name.encode("utf-8")))
    x = recipe(rng)
    if not is_loop(folder, name):
        x = fade(x)
    return normalise(x, peak_for(folder, name))


def write_wav(path, x):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in x))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def write_readme():
    lines = [
        "# Game sounds",
        "",
        "Made by `scripts/make_sounds.py` (run `python3 scripts/make_sounds.py`, then",
        "`python3 scripts/make_sounds.py --check`); do not edit the WAV files by hand. All are 16-bit PCM",
        "mono at 22050 Hz. Effects peak near -1 dBFS with short fades at both ends; music peaks near",
        "-6 dBFS and the tool loops near -8 dBFS. Music and `_loop` clips are whole loops: their end runs",
        "into their start without a click. The game loads a clip by resource path,",
        '"Sounds/<folder>/<name>" -> `resources/Sounds/<folder>/<name>.wav`.',
        "",
        "The pets' happy and sad sounds are loaded from `Sfx` by the names a pet model gives them",
        '("dog_happy" and "dog_sad", or the higher "puppy_" pair for a small dog); the dogs\' voices',
        "are also in `Voice` for the voice channel. The special levels' animals have their own pairs",
        '("kitten_", "bunny_", "piglet_", "fox_", "lamb_").',
        "",
        "| Folder | Name | Sounds like |",
        "|---|---|---|",
    ]
    for folder, name, _, what in CLIPS:
        lines.append(f"| {folder} | {name} | {what} |")
    with open(os.path.join(ROOT, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def make():
    for folder in ("Sfx", "Voice", "Bgm"):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    rendered = {}
    for folder, name, recipe, _ in CLIPS:
        key = (is_loop(folder, name), name)
        if key not in rendered:
            rendered[key] = render(folder, name, recipe)
        write_wav(os.path.join(ROOT, folder, name + ".wav"), rendered[key])
    write_readme()


# ---------------------------------------------------------------------------------------------
# Reading back.


def read_wav(path):
    with wave.open(path, "rb") as w:
        fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        pcm = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        pcm.byteswap()
    return fmt, [v / 32767.0 for v in pcm]


def second_differences(x, wrap):
    n = len(x)
    if wrap:
        return [x[(i + 1) % n] - 2 * x[i] + x[i - 1] for i in range(n)]
    return [0.0] + [x[i + 1] - 2 * x[i] + x[i - 1] for i in range(1, n - 1)] + [0.0]


def clicks(x, wrap, window=441, ratio=8.0, floor=0.01):
    """Times of clicks: a bend far sharper than the sound around it (20 ms each side), such as a
    tone cut off mid-ring or the cut of a loop that does not close on itself."""
    d2 = second_differences(x, wrap)
    n = len(d2)
    ext = d2[-window:] + d2 + d2[:window] if wrap else [0.0] * window + d2 + [0.0] * window
    acc = [0.0]
    for v in ext:
        acc.append(acc[-1] + v * v)
    found = []
    for i, v in enumerate(d2):
        if abs(v) < floor:
            continue
        local = math.sqrt((acc[i + 2 * window + 1] - acc[i]) / (2 * window + 1))
        if abs(v) > ratio * local:
            found.append(i / SR)
    return found


def seam_problems(x, music):
    """A loop's seam must look like any step inside it: the step from the last to the first sample
    is small (music: below SEAM_LIMIT; a noisy tool loop: within SEAM_NOISE of its typical step)
    and no larger than the largest step inside the loop."""
    problems = []
    steps = [abs(x[i + 1] - x[i]) for i in range(len(x) - 1)]
    jump = abs(x[0] - x[-1])
    rms = math.sqrt(sum(v * v for v in steps) / len(steps))
    limit = SEAM_LIMIT if music else SEAM_NOISE * rms
    if jump > limit:
        problems.append(f"seam step {jump:.4f} above {limit:.4f}")
    if jump > max(steps):
        problems.append(f"seam step {jump:.4f} larger than any inside ({max(steps):.4f})")
    return problems, jump, max(steps)


def check():
    failures = []
    expected = {(folder, name + ".wav") for folder, name, _, _ in CLIPS}
    total = 0
    for folder in ("Sfx", "Voice", "Bgm"):
        base = os.path.join(ROOT, folder)
        present = set(os.listdir(base)) if os.path.isdir(base) else set()
        for extra in sorted(present - {n for f, n in expected if f == folder}):
            failures.append(f"{folder}/{extra}: not in the catalogue")
    for folder, name, _, _ in CLIPS:
        path = os.path.join(ROOT, folder, name + ".wav")
        label = f"{folder}/{name}"
        if not os.path.isfile(path):
            failures.append(f"{label}: missing")
            continue
        total += os.path.getsize(path)
        fmt, x = read_wav(path)
        if fmt != (1, 2, SR):
            failures.append(f"{label}: format {fmt}, want mono 16-bit {SR} Hz")
            continue
        peak = max(abs(v) for v in x)
        db = 20 * math.log10(peak) if peak > 0 else -999.0
        note = ""
        want = 20 * math.log10(peak_for(folder, name))
        if abs(db - want) > 0.2:
            failures.append(f"{label}: peak {db:.1f} dBFS, want {want:.1f}")
        if is_loop(folder, name):
            problems, jump, worst = seam_problems(x, folder == "Bgm")
            failures += [f"{label}: {p}" for p in problems]
            note = f"  seam step {jump:.4f} (largest inside {worst:.4f})"
            if folder == "Bgm" and len(x) < 20 * SR:
                failures.append(f"{label}: {len(x) / SR:.2f} s, music loops run at least 20 s")
        elif abs(x[0]) > 2 / 32767 or abs(x[-1]) > 2 / 32767:
            failures.append(f"{label}: does not start and end at silence")
        found = clicks(x, is_loop(folder, name))
        if found:
            where = ", ".join(f"{t:.3f}" for t in found[:5])
            failures.append(f"{label}: {len(found)} click(s) at {where} s")
        print(f"{label:28s} {len(x) / SR:6.3f} s  peak {db:6.1f} dBFS{note}")
    print(f"total {total / 1024:.0f} KiB")
    if total > SIZE_LIMIT:
        failures.append(f"Sounds folder is {total} bytes, over {SIZE_LIMIT}")
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    if sys.argv[1:]:
        sys.exit(__doc__)
    make()
