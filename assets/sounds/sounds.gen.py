#!/usr/bin/env python3
"""Writes the sox recipes of every sound of the game and of the mini-games.

Run by the asset build as `python3 sounds.gen.py OUTDIR`; writes OUTDIR/sounds/<path>.sox, one line of
sox arguments each (they follow `sox -R -n <out>.ogg`). Effects chains joined by " : " play one after
another, which is how the jingles and the music loops are sequenced note by note.
"""

import os
import re
import sys

# ---------------------------------------------------------------------------------------------------
# Building blocks


def note(pitch, length, voice="pluck", gain=-4, bass=None):
    """One note (optionally with a bass note under it), faded at its end so chains join without clicks."""
    tones = f"{voice} {pitch}" + (f" {voice} {bass}" if bass else "")
    mix = " remix -" if bass else ""
    tail = min(0.03, length / 3)
    return f"synth {length:g} {tones}{mix} gain {gain} fade 0 {length:g} {tail:g}"


def rest(length):
    return f"synth {length:g} sine 440 vol 0"


def seq(*chains):
    return " : ".join(chains)


def arpeggio(pitches, step=0.08, last=0.4, voice="pluck", gain=-4):
    chains = [note(p, step, voice, gain) for p in pitches[:-1]]
    chains.append(note(pitches[-1], last, voice, gain))
    return seq(*chains)


def sweep(start, end, length, wave="sine", gain=-6, extra=""):
    return f"synth {length:g} {wave} {start}-{end} gain {gain}{extra} fade 0 {length:g} {length / 2:g}"


def noise(length, colour="whitenoise", filt="", gain=-8, fade_in=0.005):
    return f"synth {length:g} {colour} gain -12{filt} gain {gain + 12:g} fade {fade_in:g} {length:g} {length / 2:g}"


def loop_noise(length, colour, filt, gain):
    """A texture for looped effects that joins its own start without a dip or a click.

    The noise is made a little longer than the loop and the overlap is crossfaded (equal power) into the
    loop's start: a copy delayed by one loop length fades in while the original fades out, and the loop
    is cut from the end of the overlap. A tremolo in `filt` rounds the length to whole cycles so the
    pulsing carries on across the join. The gain before the filter keeps the filter from clipping.
    """
    pulse = re.search(r"tremolo ([0-9.]+)", filt)
    if pulse:
        cycle = 1 / float(pulse.group(1))
        length = max(1, round(length / cycle)) * cycle
    overlap = 0.08
    total = length + overlap
    return (f"synth {total:.4f} {colour} gain -12{filt} gain {gain + 12:g} fade q {overlap:g} {total:.4f} {overlap:g} "
            f"remix 1 1 delay 0 {length:.4f} remix -m 1,2 trim {overlap:g} {length:.4f}")


def chord(pitches, length, voice="sine", gain=-8, fade_in=0.01):
    tones = " ".join(f"{voice} {p}" for p in pitches)
    return f"synth {length:g} {tones} remix - gain {gain} fade {fade_in:g} {length:g} {length * 0.6:g}"


def music(melody, beat, voice="pluck"):
    """melody: space-separated "PITCH/BASS*BEATS" items ("-" for a rest), e.g. "C5/C3*2 E5*1 -*1"."""
    chains = []
    bass = None
    for item in melody.split():
        body, _, beats = item.partition("*")
        pitch, _, new_bass = body.partition("/")
        bass = new_bass or bass
        length = beat * float(beats or 1)
        if pitch == "-":
            chains.append(note(bass, length, voice, -9) if bass else rest(length))
        else:
            chains.append(note(pitch, length, voice, -5, bass))
    return seq(*chains)


# ---------------------------------------------------------------------------------------------------
# Music (loops)

# Each tune is a few phrases of whole bars, strung into a form that plays for at least 30 s before it
# starts again; every form ends on its tonic with a beat of bass, so the join reads as the next bar.
TITLE_A = ("C5/C3 E5 G5 E5 F5/F2 A5 C6*2 G5/G2 F5 E5 D5 E5/C3*2 C5*2 "
           "A4/A2 C5 E5 C5 D5/D3 F5 A5*2 G5/G2 B4 D5 F5 C5/C3*3 -*1")
TITLE_B = ("A5/F2 G5 F5 E5 D5/G2 E5 F5*2 E5/C3 D5 C5 E5 G5/E2*2 E5*2 "
           "F5/F2 E5 D5 C5 B4/G2 C5 D5*2 E5/A2 D5 C5 B4 C5/C3*3 -*1")
HALL_A = ("F4/F2*2 A4 C5 Bb4/Bb2*2 A4 G4 F4/F2*2 C5*2 G4/C3*4 "
          "A4/F2*2 C5 F5 D5/Bb2*2 C5 Bb4 A4/F2 G4 A4 C5 F4/F2*3 -*1")
HALL_B = ("D5/Bb2*2 C5 Bb4 A4/F2*2 C5 A4 G4/C3*2 A4 Bb4 C5/F2*4 "
          "D5/Bb2*2 F5 D5 C5/F2*2 A4 F4 G4/C3 A4 Bb4 G4 F4/F2*3 -*1")
WORKSHOP_A = ("G4/G2 B4 D5 B4 C5/C3 E5 D5 B4 A4/D3 C5 B4 A4 G4/G2 D5 B4 G4 "
              "E5/C3 D5 C5 E5 D5/D3 B4 A4 C5 B4/G2 A4 G4 D4 G4/G2*3 -*1")
WORKSHOP_B = ("C5/C3 E5 G5 E5 B4/G2 D5 G5 D5 A4/D3 C5 F#5 C5 B4/G2 D5 G5*2 "
              "E5/C3 G5 E5 C5 D5/D3 F#5 A5 F#5 G5/G2 D5 B4 A4 G4/G2*3 -*1")
CAT_A = "E5/A2 C5 A4 C5 E5/F2 F5 E5*2 D5/G2 B4 G4 B4 C5/C3 E5 C5*2"
CAT_B = "A5/F2 G5 F5 E5 D5/G2 E5 F5*2 E5/A2 C5 B4 A4 B4/E2 G#4 E4*2"
CAT_C = "C5/A2 E5 A5 E5 F5/F2 E5 D5 C5 B4/E2 D5 G#4 B4 A4/A2 E4 A4*2"
FISH_A = "D5/D3*2 F#5 A5*2 F#5 E5/A2*2 G5 E5*2 C#5 D5/D3*2 A4 F#4*2 E4 D4/D3*4"
FISH_B = "B4/G2*2 D5 G5*2 D5 A4/D3*2 F#5 A5*2 F#5 G5/E2*2 E5 C#5*2 A4 D5/D3*4"
MOUSE_A = "A4/A2 A4 C5 A4 D5/D3 C5 A4 G4 A4/A2 A4 C5 E5 D5/E2 C5 B4 -"
MOUSE_B = "E5/C3 E5 D5 C5 D5/G2 D5 C5 B4 C5/A2 C5 B4 A4 B4/E2 G#4 E4 -"
MOUSE_C = "A4/F2 C5 F5 C5 G4/G2 B4 D5 B4 A4/A2 C5 E5 A5 G#5/E2 E5 B4 -"

TITLE = " ".join([TITLE_A, TITLE_B] * 2)
HALL = " ".join([HALL_A, HALL_B, HALL_A])
WORKSHOP = " ".join([WORKSHOP_A, WORKSHOP_B, WORKSHOP_A, WORKSHOP_B, WORKSHOP_A])
CAT = " ".join([CAT_A, CAT_B, CAT_A, CAT_C] * 2)
FISH = " ".join([FISH_A, FISH_B, FISH_A, FISH_B, FISH_A])
MOUSE = " ".join([MOUSE_A, MOUSE_B, MOUSE_A, MOUSE_C] * 2 + [MOUSE_A, MOUSE_B])

# ---------------------------------------------------------------------------------------------------
# Customer voices: four people with their own pitch and timbre.

# (pitch, wave, lowpass, gain): the square wave carries more energy, so it sits lower to sound as loud.
VOICES = {0: (330, "sawtooth", 2400, -10), 1: (220, "square", 1400, -15), 2: (440, "triangle", 3200, -10),
          3: (180, "sawtooth", 1100, -10)}


def voice(role, kind):
    base, wave, cut, gain = VOICES[role]
    filt = f" lowpass {cut} tremolo 22 25"

    def syl(a, b, length):
        return f"synth {length:g} {wave} {a:.0f}-{b:.0f} gain {gain}{filt} fade 0.02 {length:g} {length / 3:g}"

    if kind == "click_1":
        return seq(syl(base, base * 1.5, 0.22))
    if kind == "click_2":
        return seq(syl(base * 1.2, base * 1.3, 0.12), rest(0.04), syl(base * 1.3, base * 1.6, 0.16))
    if kind == "help":
        return seq(syl(base, base * 1.3, 0.16), syl(base * 1.3, base * 1.1, 0.14), syl(base * 1.2, base * 1.7, 0.3))
    if kind == "leave":
        return seq(syl(base * 1.6, base * 1.6, 0.14), syl(base * 1.3, base * 1.25, 0.28))
    return seq(syl(base * 1.4, base * 0.7, 0.55))  # despair


# ---------------------------------------------------------------------------------------------------
# The game's sounds: sound/<MusicFile>.ogg of config/Sound.json
# Levels (loudest 100 ms): one-shots about -10 to -19 dBFS, the looped textures about -17 dBFS so a
# running machine is heard under the taps but never drowned by them.

GAME = {
    "title_start": arpeggio(["C5", "E5", "G5", "C6"], 0.07, 0.5),
    "title_open": chord(["C5", "E5", "G5", "C6"], 1.2, "sine", -10, 0.3),
    "music_title": music(TITLE, 0.26),
    "music_hall": music(HALL, 0.32),
    "music_workshop": music(WORKSHOP, 0.22),
    "button_click": "synth 0.045 sine 1800 gain -6 fade 0 0.045 0.035",
    "photo_shutter": seq(noise(0.05, filt=" highpass 2000", gain=-4), rest(0.04), noise(0.09, filt=" lowpass 4000", gain=-6)),
    "hall_door": seq(note("E6", 0.32, gain=-5), note("C6", 0.6, gain=-5)),
    "title_bird": seq(sweep(2600, 3400, 0.09, gain=-12), rest(0.03), sweep(3200, 2500, 0.08, gain=-12),
                      rest(0.03), sweep(2800, 3600, 0.12, gain=-12)),
    "hall_decoration": arpeggio(["G5", "B5", "D6", "G6"], 0.05, 0.35),
    "hall_sweep": loop_noise(0.8, "pinknoise", " bandpass 1600 1200 tremolo 2.5 70", 6.5),
    "measure_tape": loop_noise(0.6, "whitenoise", " highpass 3000 tremolo 28 95", -6),
    "scissors": seq(noise(0.06, filt=" highpass 3500", gain=-6), rest(0.12), noise(0.07, filt=" highpass 3000", gain=-6),
                    rest(0.15)),
    "chalk": loop_noise(0.7, "brownnoise", " highpass 1800 tremolo 7 80", 13),
    "part_done": seq(note("E6", 0.1), note("A6", 0.45)),
    "chalk_pick": "synth 0.07 sine 900-700 gain -8 fade 0 0.07 0.05",
    "step_done": arpeggio(["C5", "E5", "G5", "E6"], 0.08, 0.5),
    "cut_fail": sweep(260, 150, 0.32, "sawtooth", -12, " lowpass 1000"),
    "thread_needle": sweep(900, 2400, 0.25, "sine", -10),
    "sewing_machine": loop_noise(1.0, "brownnoise", " lowpass 900 tremolo 16 95", -11),
    "item_attach": sweep(500, 1200, 0.09, "sine", -6),
    "needle_hole": note("A6", 0.12, gain=-6),
    "iron_flat": loop_noise(1.0, "brownnoise", " lowpass 350 highpass 60", -4.5),
    "iron_steam": loop_noise(1.0, "whitenoise", " highpass 2500 tremolo 1.5 60", -10),
    "coins_out": arpeggio(["E7", "C7", "G7", "D7", "A7", "E7"], 0.05, 0.3),
    "drawer_close_1": seq(noise(0.08, "brownnoise", " lowpass 500", -2), chord(["C6", "G6", "E7"], 0.7, "sine", -12, 0.002)),
    "drawer_close_2": seq(noise(0.06, "whitenoise", " bandpass 3000 1000", -8), noise(0.06, "brownnoise", " lowpass 400", -2),
                          note("C7", 0.08, gain=-6), chord(["E7", "G7", "C8"], 0.7, "sine", -14, 0.002)),
    "coin_sort": note("E7", 0.15, gain=-6),
    "decoration_sparkle": arpeggio(["C6", "E6", "G6", "C7", "E7"], 0.04, 0.4),
    "coin_counter": note("C7", 0.05, gain=-8),
    "night_begins": chord(["G3", "D4", "B4", "D5"], 1.8, "sine", -10, 0.5),
    "item_obtained": seq(arpeggio(["C5", "E5", "G5"], 0.09, 0.09), chord(["C5", "E5", "G5", "C6"], 0.8, "triangle", -10, 0.005)),
    "star_rating": arpeggio(["E6", "B6"], 0.08, 0.4),
    "popup": sweep(450, 900, 0.12, "sine", -8),
    "item_worn": seq(noise(0.12, "pinknoise", " bandpass 2500 1500", -12), note("G6", 0.3, gain=-6)),
    "zipper": loop_noise(0.45, "whitenoise", " highpass 2000 tremolo 40 90", -6),
    "assistant_tap_1": seq(sweep(600, 900, 0.1, "triangle", -6), sweep(900, 1200, 0.12, "triangle", -6)),
    "assistant_tap_2": seq(sweep(800, 1100, 0.12, "triangle", -6), sweep(1100, 800, 0.14, "triangle", -6)),
    "dressup_open": arpeggio(["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"], 0.04, 0.4, "pluck", -6),
    "assistant_reaction_1": seq(sweep(700, 1100, 0.14, "triangle", -6), rest(0.03), sweep(900, 1400, 0.2, "triangle", -6)),
    "assistant_reaction_2": seq(sweep(1000, 700, 0.16, "triangle", -6), sweep(800, 1000, 0.2, "triangle", -6)),
    "assistant_reaction_3": arpeggio(["A5", "C#6", "E6"], 0.08, 0.3, "pluck", -5),
    "tool_refused": seq(note("C3", 0.12, "square", -16), rest(0.04), note("C3", 0.18, "square", -16)),
    "cut_wrong_length": seq(sweep(300, 200, 0.16, "triangle", -6), sweep(200, 140, 0.3, "triangle", -6)),
    "measure_refused": seq(note("D3", 0.1, "square", -16), rest(0.03), note("A2", 0.2, "square", -16)),
    "logo_landed": seq(noise(0.1, "brownnoise", " lowpass 250", 0), arpeggio(["G5", "C6", "E6"], 0.06, 0.5)),
    "new_day_1": seq(note("G5", 0.18), note("C6", 0.18), note("E6", 0.18), note("D6", 0.18), note("G6", 0.6)),
    "new_day_2": seq(note("E5", 0.16), note("G5", 0.16), note("C6", 0.32), note("B5", 0.16), note("C6", 0.6)),
    "floor_clean": arpeggio(["E6", "G#6", "B6", "E7"], 0.05, 0.45),
    "gate_open": seq(arpeggio(["C6", "G5", "C6", "G5"], 0.07, 0.07), chord(["C5", "E5", "G5", "C6"], 0.9, "triangle", -10, 0.01)),
    "decoration_summary": chord(["F5", "A5", "C6", "F6"], 1.1, "sine", -10, 0.05),
    "menu_back": sweep(900, 450, 0.12, "sine", -8),
    "day_summary": seq(arpeggio(["G4", "C5", "E5", "G5"], 0.12, 0.12), note("E5", 0.12), chord(["C5", "G5", "C6"], 1.0, "triangle", -10, 0.01)),
    "cut_exact_length": seq(note("C7", 0.08), rest(0.03), note("G7", 0.4)),
}
CHEERS = [["C5", "E5", "G5"], ["D5", "F#5", "A5"], ["E5", "G#5", "B5"], ["F5", "A5", "C6"],
          ["G5", "B5", "D6"], ["A4", "C#5", "E5"], ["Bb4", "D5", "F5"], ["C5", "G5", "C6"]]
for k, pitches in enumerate(CHEERS):
    GAME[f"cheer_{k + 1}"] = seq(arpeggio(pitches, 0.07, 0.07), chord(pitches, 0.5, "triangle", -10, 0.005))
for role in range(4):
    for kind in ("click_1", "click_2", "help", "leave", "despair"):
        GAME[f"voice_{role}_{kind}"] = voice(role, kind)

# ---------------------------------------------------------------------------------------------------
# Mini-games: Minigames/Sound/<name>.ogg

MINI = {
    "catmiaomiao": seq(sweep(520, 820, 0.16, "sawtooth", -11, " lowpass 2200"), sweep(820, 460, 0.34, "sawtooth", -11, " lowpass 1800")),
    "coin1": seq(note("B6", 0.06), note("E7", 0.3)),
    "coin2": seq(note("E7", 0.05), note("G7", 0.05), note("C8", 0.3)),
    "decreasetime": seq(note("E5", 0.12, "square", -16), note("C5", 0.25, "square", -16)),
    "increasetime": seq(note("C6", 0.1, "square", -16), note("G6", 0.25, "square", -16)),
    "escape": sweep(400, 1600, 0.3, "sine", -10, " tremolo 30 40"),
    "hit1": noise(0.12, "brownnoise", " lowpass 400", -2),
    "hit2": seq(noise(0.05, "whitenoise", " bandpass 1200 600", -6), noise(0.1, "brownnoise", " lowpass 300", -2)),
    "hit3": sweep(300, 90, 0.15, "sine", -6),
    "hit4": seq(sweep(220, 80, 0.12, "triangle", -4), noise(0.06, "pinknoise", " lowpass 1500", -10)),
    "hitmouse": seq(sweep(1800, 2600, 0.07, "sine", -10), sweep(2600, 2000, 0.09, "sine", -10)),
    "rope": loop_noise(0.5, "whitenoise", " bandpass 2000 800 tremolo 24 95", 4.5),
    "button": "synth 0.05 sine 1500 gain -6 fade 0 0.05 0.04",
    "321": note("A5", 0.25, "sine", -7.5),
    "go": chord(["A5", "E6"], 0.5, "sine", -6, 0.005),
    "damage": sweep(200, 90, 0.35, "sawtooth", -12, " lowpass 900"),
    "junk": seq(noise(0.06, "brownnoise", " lowpass 700", -2), note("C3", 0.2, "triangle", -6)),
    "catbg": music(CAT, 0.25),
    "fishbg": music(FISH, 0.28),
    "mousebg": music(MOUSE, 0.2),
    "gamewin": seq(arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.09, 0.09), chord(["C5", "E5", "G5", "C6"], 1.0, "triangle", -10, 0.01)),
    "gameover": seq(note("G4", 0.25, "triangle", -6), note("F#4", 0.25, "triangle", -6), note("F4", 0.25, "triangle", -6),
                    sweep(350, 300, 0.7, "triangle", -6)),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: sounds.gen.py OUTDIR")
    out = os.path.join(sys.argv[1], "sounds")
    files = {f"sound/{name}.sox": text for name, text in GAME.items()}
    files.update({f"Minigames/Sound/{name}.sox": text for name, text in MINI.items()})
    for name, text in files.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text + "\n")
    print(f"sounds: {len(files)} recipes")


if __name__ == "__main__":
    main()
