#!/usr/bin/python3
"""Writes the acoustic report of a folder of rendered impulse responses.

    tools/acoustics/report.py RENDER_FOLDER OUTPUT_FOLDER

RENDER_FOLDER holds manifest.json and the WAV files it names. OUTPUT_FOLDER (created if
missing) receives acoustics.md, acoustics.csv, panlaw.csv, decay.png, response.png and
panlaw.png. Runs with Debian's python3-numpy, python3-scipy and python3-matplotlib.
"""

import argparse
import csv
import json
import sys
from pathlib import Path

import numpy as np
import matplotlib

matplotlib.use("Agg")
from matplotlib import style  # noqa: E402  (the backend must be chosen first)
from matplotlib.figure import Figure  # noqa: E402
from matplotlib.ticker import FixedLocator, NullLocator  # noqa: E402

import measure  # noqa: E402

COLUMNS = [
    # (CSV name, Markdown heading)
    ("mode", "Mode"),
    ("depth", "Depth"),
    ("t30_s", "T30 (s)"),
    ("t20_s", "T20 (s)"),
    ("edt_s", "EDT (s)"),
    ("early_delay_ms", "Early delay (ms)"),
    ("wet_to_direct_db", "Wet/direct (dB)"),
    ("wet_peak_dbfs", "Wet peak (dBFS)"),
    ("tail_end_db", "Tail end (dB)"),
    ("dry_gain_left", "g L"),
    ("dry_gain_right", "g R"),
]

# Fixed size, resolution and style (whatever matplotlibrc the machine has), and no
# "Software" entry naming matplotlib's version, so that the same renders give the same bytes.
DPI = 100
SAVE_OPTIONS = {"dpi": DPI, "metadata": {"Software": None}}
PLOT_FLOOR_DB = -80.0
FREQUENCY_TICKS = [31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000]


def load_manifest(folder):
    with open(folder / "manifest.json", encoding="utf-8") as file:
        return json.load(file)


def read_render(folder, name, rate):
    """Reads one stereo WAV named by the manifest, checking it against the manifest's rate."""
    file_rate, data = measure.read_wav(folder / name)
    if file_rate != rate:
        raise ValueError(f"{name}: sample rate {file_rate} Hz, the manifest says {rate} Hz")
    if data.shape[1] != 2:
        raise ValueError(f"{name}: {data.shape[1]} channels, expected 2")
    return data


def measure_renders(folder, manifest, centres):
    """Measures every reverb/dry pair: a list of (mode, depth, ImpulseMeasures)."""
    rate = int(manifest["sampleRate"])
    results = []
    for entry in manifest["impulseResponses"]:
        reverb = read_render(folder, entry["reverb"], rate)
        dry = read_render(folder, entry["dry"], rate)
        results.append((str(entry["mode"]), float(entry["depth"]),
                        measure.measure_impulse(reverb, dry, rate, centres)))
    return results


def measure_pan_law(folder, manifest):
    """Gain of each channel at every angle: arrays (angles, left gains, right gains)."""
    rate = int(manifest["sampleRate"])
    entries = sorted(manifest.get("panLaw", []), key=lambda entry: float(entry["angle"]))
    angles = np.array([float(entry["angle"]) for entry in entries])
    gains = np.array([measure.channel_gains(read_render(folder, entry["file"], rate))
                      for entry in entries]).reshape(-1, 2)
    return angles, gains[:, 0], gains[:, 1]


def number(value, decimals):
    """A measure as the tables show it: n/a where it does not exist."""
    if value is None or np.isnan(value):
        return "n/a"
    if np.isinf(value):
        return "-inf" if value < 0 else "inf"
    text = f"{value:.{decimals}f}"
    # A value that rounds to zero reads 0, not -0.
    return text.lstrip("-") if float(text) == 0.0 else text


def table_rows(results):
    """The table's cells, as strings, shared by the Markdown and the CSV."""
    return [[mode, number(depth, 2), number(m.t30, 3), number(m.t20, 3), number(m.edt, 3),
             number(m.early_delay_ms, 3), number(m.wet_to_direct_db, 2),
             number(m.wet_peak_dbfs, 2), number(m.tail_end_db, 1),
             number(m.dry_gain[0], 4), number(m.dry_gain[1], 4)]
            for mode, depth, m in results]


def write_csv(path, header, rows):
    with open(path, "w", newline="", encoding="utf-8") as file:
        writer = csv.writer(file, lineterminator="\n")
        writer.writerow(header)
        writer.writerows(rows)


def markdown_table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def by_mode(results):
    """Results grouped by mode, modes in manifest order, depths ascending."""
    modes = {}
    for mode, depth, result in results:
        modes.setdefault(mode, []).append((depth, result))
    return {mode: sorted(entries, key=lambda entry: entry[0]) for mode, entries in modes.items()}


def new_figure(width, height):
    return Figure(figsize=(width, height), dpi=DPI, layout="constrained")


def plot_decay(path, results, rate):
    modes = by_mode(results)
    figure = new_figure(4.0 * len(modes), 3.6)
    axes = figure.subplots(1, len(modes), sharey=True, squeeze=False)[0]
    # Enough time to show every curve down to the plot's floor, not the silent rest.
    end = max((np.argmax(m.edc_db <= PLOT_FLOOR_DB) if np.any(m.edc_db <= PLOT_FLOOR_DB)
               else len(m.edc_db)) for _, _, m in results) / rate
    for ax, (mode, entries) in zip(axes, modes.items()):
        for depth, m in entries:
            # The curve is smooth; a few thousand points draw it as well as every frame.
            step = max(1, len(m.edc_db) // 4000)
            t = np.arange(0, len(m.edc_db), step) / rate
            ax.plot(t, np.maximum(m.edc_db[::step], PLOT_FLOOR_DB - 10.0),
                    label=f"depth {depth:.2f}")
        ax.set_title(mode)
        ax.set_xlim(0.0, max(end * 1.05, 1.0 / rate))
        ax.set_ylim(PLOT_FLOOR_DB, 3.0)
        ax.set_xlabel("time (s)")
        ax.grid(True, alpha=0.4)
        ax.legend(loc="upper right")
    axes[0].set_ylabel("energy decay (dB)")
    figure.suptitle("Schroeder decay of the wet path")
    figure.savefig(path, **SAVE_OPTIONS)


def plot_response(path, results, centres):
    modes = by_mode(results)
    figure = new_figure(4.0 * len(modes), 3.6)
    axes = figure.subplots(1, len(modes), sharey=True, squeeze=False)[0]
    for ax, (mode, entries) in zip(axes, modes.items()):
        for depth, m in entries:
            ax.semilogx(centres, m.band_db, marker=".", label=f"depth {depth:.2f}")
        ax.set_title(mode)
        ax.set_xlim(centres[0] / 1.2, centres[-1] * 1.2)
        ax.xaxis.set_major_locator(FixedLocator(FREQUENCY_TICKS))
        ax.xaxis.set_minor_locator(NullLocator())
        ax.set_xticklabels([f"{f / 1000:g}k" if f >= 1000 else f"{f:g}"
                            for f in FREQUENCY_TICKS], fontsize=7)
        ax.set_xlabel("frequency (Hz)")
        ax.grid(True, alpha=0.4)
        ax.legend(loc="best", fontsize=8)
    axes[0].set_ylabel("level (dB, third-octave bands)")
    figure.suptitle("Frequency response of the wet path")
    figure.savefig(path, **SAVE_OPTIONS)


def gain_db(gain):
    with np.errstate(divide="ignore"):
        return 20.0 * np.log10(gain)


def plot_pan_law(path, angles, left, right):
    figure = new_figure(9.0, 3.6)
    in_db, linear = figure.subplots(1, 2, sharex=True)
    in_db.plot(angles, np.maximum(gain_db(left), PLOT_FLOOR_DB), marker=".", label="left")
    in_db.plot(angles, np.maximum(gain_db(right), PLOT_FLOOR_DB), marker=".", label="right")
    in_db.plot(angles, 10.0 * np.log10(np.maximum(left ** 2 + right ** 2, 1e-12)),
               linestyle="--", color="grey", label="power sum")
    in_db.set_ylabel(f"gain (dB, floored at {PLOT_FLOOR_DB:.0f})")
    linear.plot(angles, left, marker=".", label="left")
    linear.plot(angles, right, marker=".", label="right")
    linear.set_ylabel("gain")
    for ax in (in_db, linear):
        ax.set_xlabel("angle (degrees)")
        ax.set_xticks(np.arange(-90, 91, 30))
        ax.grid(True, alpha=0.4)
        ax.legend(loc="lower center")
    figure.suptitle("Pan law: energy gain of each channel, reverb off, width 1, depth 0")
    figure.savefig(path, **SAVE_OPTIONS)


METHOD = """\
## Method

- **Wet path.** The reverb's own output is not rendered alone. Per channel,
  `wet = reverb - g * dry`, where `g` is the dry gain with the reverb on, read from the
  renders: `g = reverb[0] / dry[0]`, since the reverb adds nothing in its first milliseconds
  (if `dry[0]` is 0, the first largest `|dry|` of the first 64 samples is used). `g * dry` is
  the direct path. The columns g L and g R give `g`.
- **Decay curve.** Schroeder backward integral of the wet path's energy, left plus right,
  in dB relative to its value at the impulse, ending at the last non-zero sample.
- **T30, T20, EDT.** Least-squares line through the decay curve from -5 to -35 dB, -5 to
  -25 dB and 0 to -10 dB, extrapolated to a 60 dB decay; fitted from the first arrival on.
  n/a where the curve does not fall that far.
- **Early delay.** Time from the impulse to the first sample of either wet channel at or
  above -40 dB relative to the wet path's peak.
- **Wet/direct.** Energy of the wet path over that of the direct path, both summed over
  left and right, in dB.
- **Wet peak.** Largest absolute wet sample of either channel, in dBFS (the input impulse is
  0 dBFS).
- **Tail end.** Energy of the wet path's last 10 ms relative to its loudest 10 ms; above
  -60 dB the render ended before the tail died, and the decay times may read short.
- **Frequency response.** FFT power of the whole wet path, averaged over left and right,
  then over the bins of each base-10 third-octave band, 20 Hz to 20 kHz; 0 dB is unity gain.
- **Pan law.** Gain of each channel as the square root of its impulse response's energy
  (not its peak, which a filtered or fractionally delayed path lowers).
"""


def tail_notes(results):
    cut = [f"{mode} depth {depth:.2f} ({m.tail_end_db:.1f} dB)" for mode, depth, m in results
           if m.tail_end_db is not None and m.tail_end_db > measure.TAIL_END_LIMIT_DB]
    if not cut:
        return ""
    return ("The render ended before the tail died (tail end above "
            f"{measure.TAIL_END_LIMIT_DB:.0f} dB) for: " + ", ".join(cut) + ".\n")


def pan_summary(angles, left, right):
    power = 10.0 * np.log10(np.maximum(left ** 2 + right ** 2, 1e-12))
    lines = [f"Power sum (left² + right²) from {number(power.min(), 2)} to "
             f"{number(power.max(), 2)} dB "
             f"over {len(angles)} angles, {angles[0]:g}° to {angles[-1]:g}°."]
    centre = np.flatnonzero(angles == 0.0)
    if centre.size:
        i = centre[0]
        lines.append(f"At 0°: left {number(gain_db(left[i]), 2)} dB, "
                     f"right {number(gain_db(right[i]), 2)} dB.")
    return " ".join(lines) + " Every angle is in panlaw.csv.\n"


def write_markdown(path, rate, header, rows, results, pan):
    parts = ["# Acoustic report\n",
             f"Impulse responses rendered at {rate} Hz, measured by tools/acoustics/report.py.\n",
             METHOD,
             "## Results\n",
             markdown_table(header, rows) + "\n",
             tail_notes(results),
             "## Decay curves\n",
             "![Schroeder decay of the wet path per mode and depth](decay.png)\n",
             "## Frequency response\n",
             "![Third-octave response of the wet path per mode and depth](response.png)\n"]
    if pan is not None:
        parts += ["## Pan law\n",
                  "![Left and right gain against angle](panlaw.png)\n",
                  pan_summary(*pan)]
    path.write_text("\n".join(part for part in parts if part), encoding="utf-8")


def write_report(render_folder, output_folder):
    manifest = load_manifest(render_folder)
    rate = int(manifest["sampleRate"])
    centres = measure.third_octave_centres()
    results = measure_renders(render_folder, manifest, centres)
    pan = measure_pan_law(render_folder, manifest) if manifest.get("panLaw") else None

    output_folder.mkdir(parents=True, exist_ok=True)
    rows = table_rows(results)
    write_csv(output_folder / "acoustics.csv", [name for name, _ in COLUMNS], rows)
    write_markdown(output_folder / "acoustics.md", rate, [title for _, title in COLUMNS],
                   rows, results, pan)
    if pan is not None:
        angles, left, right = pan
        write_csv(output_folder / "panlaw.csv",
                  ["angle", "left_gain", "right_gain", "left_db", "right_db"],
                  [[number(a, 1), number(l, 6), number(r, 6), number(gain_db(l), 2),
                    number(gain_db(r), 2)] for a, l, r in zip(angles, left, right)])
    with style.context("default"):
        plot_decay(output_folder / "decay.png", results, rate)
        plot_response(output_folder / "response.png", results, centres)
        if pan is not None:
            plot_pan_law(output_folder / "panlaw.png", *pan)


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Measures the rendered impulse responses listed in RENDER_FOLDER/"
                    "manifest.json and writes the acoustic report into OUTPUT_FOLDER.")
    parser.add_argument("render_folder", type=Path, metavar="RENDER_FOLDER")
    parser.add_argument("output_folder", type=Path, metavar="OUTPUT_FOLDER")
    arguments = parser.parse_args(argv)
    try:
        write_report(arguments.render_folder, arguments.output_folder)
    except (OSError, ValueError, KeyError) as error:
        message = f"missing manifest entry {error}" if isinstance(error, KeyError) else error
        print(f"report.py: {message}", file=sys.stderr)
        return 1
    print(f"Wrote {arguments.output_folder / 'acoustics.md'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
