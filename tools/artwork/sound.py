#!/usr/bin/python3
# sound.py — synthesises the title tune and the click of dat/system/sound and encodes them to MP3 with lame.
"""The tune is eight bars in F major at 80 beats a minute (24 s): a soft pad, a bass, a broken-chord
electric piano and a flute-like melody, with a little room reverb. It starts from silence and fades to
exact silence before its end, so the loop seam and the encoder's padding are both silent."""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(__file__))
from art import DAT, rng  # noqa: E402

RATE = 44100
BEAT = 60.0 / 80.0
BARS = 8
LENGTH = BARS * 4 * BEAT


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(n, attack, release, sustain_len):
    """Linear attack, hold, then a smooth release; all in seconds; n samples long."""
    t = np.arange(n) / RATE
    env = np.clip(t / attack, 0, 1)
    rel = np.clip((t - sustain_len) / release, 0, 1)
    return env * (0.5 + 0.5 * np.cos(np.pi * rel))


def add(out, start, sig, pan=0.0):
    i = int(round(start * RATE))
    j = min(out.shape[0], i + len(sig))
    left = np.cos((pan + 1) * np.pi / 4)
    right = np.sin((pan + 1) * np.pi / 4)
    out[i:j, 0] += sig[: j - i] * left
    out[i:j, 1] += sig[: j - i] * right


def pad_note(f, dur, detune):
    n = int((dur + 0.8) * RATE)
    t = np.arange(n) / RATE
    f2 = f * (1 + detune)
    sig = np.sin(2 * np.pi * f2 * t) + 0.28 * np.sin(4 * np.pi * f2 * t + 0.3) + 0.08 * np.sin(6 * np.pi * f2 * t)
    # A slow swell keeps the pad in the background.
    sig *= 1 + 0.15 * np.sin(2 * np.pi * 0.35 * t)
    return sig * envelope(n, 0.45, 0.7, dur)


def epiano(f, dur):
    n = int((dur + 1.2) * RATE)
    t = np.arange(n) / RATE
    index = 1.3 * np.exp(-t / 0.25) + 0.15
    sig = np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * t))
    return sig * np.exp(-t / 0.7) * envelope(n, 0.004, 0.3, dur + 0.6)


def bass(f, dur):
    n = int((dur + 0.5) * RATE)
    t = np.arange(n) / RATE
    sig = np.sin(2 * np.pi * f * t) + 0.25 * np.sin(4 * np.pi * f * t)
    return sig * np.exp(-t / 1.4) * envelope(n, 0.012, 0.25, dur)


def flute(f, dur):
    n = int((dur + 0.3) * RATE)
    t = np.arange(n) / RATE
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.0 * t) * np.clip((t - 0.25) / 0.3, 0, 1)
    phase = 2 * np.pi * f * np.cumsum(vib) / RATE
    sig = np.sin(phase) + 0.18 * np.sin(2 * phase) + 0.06 * np.sin(3 * phase)
    breath = rng(int(f)).normal(0, 0.015, n)
    return (sig + breath) * envelope(n, 0.05, 0.18, dur)


# Chords by bar (MIDI notes, root first) and the melody as (beat in bar, beats, note).
CHORDS = [[53, 57, 60, 64], [50, 53, 57, 60], [46, 50, 53, 57], [48, 52, 55, 58],
          [53, 57, 60, 64], [45, 48, 52, 55], [46, 50, 53, 57], [48, 53, 55, 60]]
MELODY = [
    [(0, 1, 69), (1, 1, 72), (2, 2, 77)],
    [(0, 1.5, 76), (1.5, 0.5, 74), (2, 1, 72), (3, 1, 69)],
    [(0, 2, 74), (2, 1, 77), (3, 1, 74)],
    [(0, 3, 72)],
    [(0, 1, 69), (1, 1, 72), (2, 1, 77), (3, 1, 79)],
    [(0, 2, 76), (2, 1, 72), (3, 1, 76)],
    [(0, 1, 74), (1, 1, 72), (2, 1, 70), (3, 1, 69)],
    [(0, 2.5, 67)],
]


def reverb(x, seed):
    """A small room: convolution with decaying noise, different on each side."""
    g = rng(seed)
    n = int(1.4 * RATE)
    t = np.arange(n) / RATE
    out = np.zeros((x.shape[0] + n, 2))
    for c in range(2):
        ir = g.normal(0, 1, n) * np.exp(-t / 0.32)
        ir[: int(0.012 * RATE)] = 0  # the first reflections arrive a little late
        ir /= np.sqrt(np.sum(ir ** 2))
        size = 1 << int(np.ceil(np.log2(x.shape[0] + n)))
        out[:, c] = np.fft.irfft(np.fft.rfft(x[:, c], size) * np.fft.rfft(ir, size), size)[: x.shape[0] + n]
    return out


def tune():
    total = int(round(LENGTH * RATE))
    dry = np.zeros((total + RATE * 3, 2))
    for bar, chord in enumerate(CHORDS):
        t0 = bar * 4 * BEAT
        last = bar == BARS - 1
        hold = 2.5 * BEAT if last else 4 * BEAT
        for k, m in enumerate(chord[1:]):
            add(dry, t0, 0.055 * pad_note(hz(m), hold, 0.002 * (k - 1)), pan=-0.5 + k * 0.5)
        add(dry, t0, 0.16 * bass(hz(chord[0] - 12), 2 * BEAT * 0.95))
        if not last:
            add(dry, t0 + 2 * BEAT, 0.13 * bass(hz(chord[0] - 12 + (7 if bar % 2 else 0)), 2 * BEAT * 0.95))
        # Broken chord in eighths: root, fifth, octave, third above, and down again.
        pattern = [chord[0], chord[2], chord[0] + 12, chord[1] + 12, chord[3] + 12, chord[1] + 12, chord[0] + 12, chord[2]]
        for k, m in enumerate(pattern[: 4 if last else 8]):
            add(dry, t0 + k * BEAT / 2, 0.07 * epiano(hz(m), BEAT / 2), pan=0.35 if k % 2 else -0.35)
        for beat, beats, m in MELODY[bar]:
            add(dry, t0 + beat * BEAT, 0.12 * flute(hz(m), beats * BEAT * 0.92), pan=0.1)
    wet = reverb(dry, 7)
    mix = dry[:total] * 0.8 + wet[:total] * 0.35
    # Start from silence and end in it: short ramps at both ends, and exact zeros at the seam.
    fade_in = int(0.01 * RATE)
    fade_out = int(0.6 * RATE)
    mix[:fade_in] *= np.linspace(0, 1, fade_in)[:, None]
    mix[-fade_out:] *= (0.5 + 0.5 * np.cos(np.linspace(0, np.pi, fade_out)))[:, None]
    mix[:8] = 0
    mix[-8:] = 0
    return mix / np.max(np.abs(mix)) * 0.6


def click():
    n = int(0.045 * RATE)
    t = np.arange(n) / RATE
    f = 1500 - 400 * (t / t[-1])
    phase = 2 * np.pi * np.cumsum(f) / RATE
    sig = np.sin(phase) + 0.3 * np.sin(2.76 * phase)
    env = np.exp(-t / 0.011) * np.clip(t / 0.0015, 0, 1)
    env[-int(0.005 * RATE):] *= np.linspace(1, 0, int(0.005 * RATE))
    out = sig * env
    out[:4] = 0
    out[-4:] = 0
    return (out / np.max(np.abs(out)) * 0.5)[:, None]


def write_mp3(samples, path, bitrate, mode):
    pcm = np.clip(np.round(samples * 32767), -32768, 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "in.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(samples.shape[1])
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", str(bitrate), "-m", mode, wav_path, path], check=True)
    print(path)


def main():
    folder = os.path.join(DAT, "system", "sound")
    os.makedirs(folder, exist_ok=True)
    write_mp3(tune(), os.path.join(folder, "kesiki.mp3"), 112, "j")
    write_mp3(click(), os.path.join(folder, "pi01.mp3"), 64, "m")


if __name__ == "__main__":
    main()
