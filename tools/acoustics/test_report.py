"""End-to-end test of report.py on a small render folder whose answers are known."""

import csv
import json
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import numpy as np
from matplotlib import image
from scipy.io import wavfile

RATE = 48000
REPORT = Path(__file__).resolve().parent / "report.py"
MODES = ["NAT", "HAL", "SPA"]
DEPTHS = [0.0, 0.5, 1.0]
ANGLES = np.arange(-90.0, 91.0, 5.0)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def write_float_wav(path, frames):
    wavfile.write(path, RATE, frames.astype(np.float32))


def two_slope_wet(rt_early, rt_late, end_db, rng, knee_db=-15.0):
    """A stereo wet path whose decay curve is exactly RT60 rt_early down to knee_db and
    rt_late below it, ending where the curve reaches end_db.

    Each frame carries the energy between two points of that curve, split at random between
    the channels and given random signs, so the backward integral gives the curve back.
    """
    knee_t = -knee_db / 60.0 * rt_early
    end_t = knee_t + (knee_db - end_db) / 60.0 * rt_late
    t = np.arange(int(end_t * RATE) + 1) / RATE
    level_db = np.where(t < knee_t, -60.0 * t / rt_early,
                        knee_db - 60.0 * (t - knee_t) / rt_late)
    remaining = 10.0 ** (level_db / 10.0)
    energy = remaining[:-1] - remaining[1:]
    share = rng.uniform(size=len(energy))
    signs = rng.choice([-1.0, 1.0], size=(len(energy), 2))
    return signs * np.sqrt(np.column_stack([energy * share, energy * (1.0 - share)]))


def make_render_folder(folder):
    """Writes a manifest and its WAVs. Every pair has its own RT60s, pre-delay and dry gains,
    so a row that reports another row's numbers fails; the decay slows to half its rate
    below -15 dB, so EDT, T20 and T30 all read differently. The right dry path of depth 1
    starts 3 samples late. The last render ends while its tail is still near -50 dB.
    Returns {(mode, depth): what each measure should read}."""
    rng = np.random.default_rng(2024)
    expected = {}
    entries = []
    for index, (mode, depth) in enumerate((m, d) for m in MODES for d in DEPTHS):
        rt_early = 0.10 + 0.03 * index
        rt_late = 2.0 * rt_early
        predelay = 200 + 37 * index
        gains = np.array([0.5 + 0.02 * index, 0.45])
        cut = index == len(MODES) * len(DEPTHS) - 1
        tail = 0.3 * two_slope_wet(rt_early, rt_late, -50.0 if cut else -130.0, rng)
        frames = predelay + len(tail) if cut else int(1.6 * RATE)
        wet = np.zeros((frames, 2))
        wet[predelay: predelay + len(tail)] = tail
        dry = np.zeros((frames, 2))
        dry[0, 0] = 1.0
        dry[3 if depth == 1.0 else 0, 1] = 0.9
        direct = gains * dry

        name = f"ir-{mode}-d{depth:.2f}"
        write_float_wav(folder / f"{name}-reverb.wav", wet + direct)
        write_float_wav(folder / f"{name}-dry.wav", dry)
        entries.append({"mode": mode, "depth": depth, "reverb": f"{name}-reverb.wav",
                        "dry": f"{name}-dry.wav"})
        expected[(mode, f"{depth:.2f}")] = {
            "rt_early": rt_early,
            "rt_late": rt_late,
            "early_delay_ms": f"{1000.0 * predelay / RATE:.3f}",
            "wet_to_direct_db": 10.0 * np.log10(np.sum(wet ** 2) / np.sum(direct ** 2)),
            "wet_peak_dbfs": 20.0 * np.log10(np.abs(wet).max()),
            "gains": [f"{g:.4f}" for g in gains],
            "cut": cut,
        }

    pan = []
    for angle in ANGLES:
        phi = np.radians((angle + 90.0) / 2.0)
        frames = np.zeros((64, 2))
        frames[10, 0] = np.cos(phi)
        # Spread over two samples, as a fractional delay would: the gain is its energy.
        frames[10:12, 1] = np.sin(phi) * np.array([0.6, 0.8])
        name = f"pan-{'m' if angle < 0 else ''}{abs(angle):.0f}.wav"
        write_float_wav(folder / name, frames)
        pan.append({"angle": float(angle), "file": name})

    manifest = {"sampleRate": RATE, "impulseResponses": entries, "panLaw": pan[::-1]}
    (folder / "manifest.json").write_text(json.dumps(manifest, indent=2))
    return expected


def run_report(render, output):
    return subprocess.run([sys.executable, str(REPORT), str(render), str(output)],
                          capture_output=True, text=True, timeout=300)


class ReportTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="acoustics-test-"))
        cls.addClassCleanup(shutil.rmtree, cls.folder)
        cls.render = cls.folder / "render"
        cls.render.mkdir()
        cls.expected = make_render_folder(cls.render)
        cls.output = cls.folder / "report"
        cls.first_run = run_report(cls.render, cls.output)

    def setUp(self):
        self.assertEqual(self.first_run.returncode, 0, self.first_run.stderr)

    def read_csv(self, name):
        with open(self.output / name, newline="") as file:
            return list(csv.DictReader(file))

    def test_csv_rows_hold_each_renders_measures(self):
        rows = self.read_csv("acoustics.csv")
        self.assertEqual(sorted((row["mode"], row["depth"]) for row in rows),
                         sorted(self.expected))
        for row in rows:
            want = self.expected[(row["mode"], row["depth"])]
            with self.subTest(mode=row["mode"], depth=row["depth"]):
                # EDT lies wholly above the knee: exact but for the table's rounding and the
                # float32 files. T20 spans it half and half, T30 with two thirds below it.
                edt, t20, t30 = (float(row[c]) for c in ("edt_s", "t20_s", "t30_s"))
                self.assertAlmostEqual(edt, want["rt_early"], delta=0.002)
                self.assertGreater(t20, 1.3 * want["rt_early"])
                self.assertGreater(t30, t20 + 0.1 * want["rt_early"])
                self.assertLess(t30, want["rt_late"])
                self.assertEqual(row["early_delay_ms"], want["early_delay_ms"])
                self.assertAlmostEqual(float(row["wet_to_direct_db"]),
                                       want["wet_to_direct_db"], delta=0.006)
                self.assertAlmostEqual(float(row["wet_peak_dbfs"]), want["wet_peak_dbfs"],
                                       delta=0.006)
                self.assertEqual([row["dry_gain_left"], row["dry_gain_right"]], want["gains"])
                if want["cut"]:
                    self.assertGreater(float(row["tail_end_db"]), -60.0)
                else:
                    self.assertEqual(row["tail_end_db"], "-inf")

    def test_markdown_shows_the_csv_table_and_flags_the_cut_tail(self):
        markdown = (self.output / "acoustics.md").read_text()
        with open(self.output / "acoustics.csv", newline="") as file:
            rows = list(csv.reader(file))[1:]
        self.assertEqual(len(rows), len(self.expected))
        for row in rows:
            self.assertIn("| " + " | ".join(row) + " |", markdown)
        notes = [line for line in markdown.splitlines() if line.startswith("The render ended")]
        self.assertEqual(len(notes), 1)
        cut = [key for key, want in self.expected.items() if want["cut"]]
        self.assertIn(f"for: {cut[0][0]} depth {cut[0][1]} (", notes[0])
        self.assertEqual(notes[0].count(" depth "), 1)
        self.assertIn("wet = reverb - g * dry", markdown)

    def test_pan_law_is_the_energy_gain_of_each_channel_at_each_angle(self):
        rows = self.read_csv("panlaw.csv")
        angles = [float(row["angle"]) for row in rows]
        self.assertEqual(angles, list(ANGLES))
        phi = np.radians((ANGLES + 90.0) / 2.0)
        np.testing.assert_allclose([float(row["left_gain"]) for row in rows], np.cos(phi),
                                   atol=1e-6)
        np.testing.assert_allclose([float(row["right_gain"]) for row in rows], np.sin(phi),
                                   atol=1e-6)
        self.assertIn("At 0°: left -3.01 dB, right -3.01 dB.",
                      (self.output / "acoustics.md").read_text())

    def test_every_linked_image_is_a_valid_png(self):
        markdown = (self.output / "acoustics.md").read_text()
        links = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", markdown)
        self.assertEqual(sorted(links), ["decay.png", "panlaw.png", "response.png"])
        for link in links:
            with self.subTest(link):
                path = self.output / link
                self.assertEqual(path.read_bytes()[:8], PNG_SIGNATURE)
                pixels = image.imread(path)
                self.assertGreater(min(pixels.shape[:2]), 200)
                self.assertGreater(np.ptp(pixels[..., :3]), 0.5)  # not a blank canvas

    def test_the_same_renders_give_identical_files(self):
        again = self.folder / "again"
        self.assertEqual(run_report(self.render, again).returncode, 0)
        names = sorted(path.name for path in self.output.iterdir())
        self.assertEqual(names, sorted(path.name for path in again.iterdir()))
        for name in names:
            with self.subTest(name):
                self.assertEqual((self.output / name).read_bytes(),
                                 (again / name).read_bytes())

    def test_a_missing_render_is_reported_without_a_traceback(self):
        broken = self.folder / "broken"
        shutil.copytree(self.render, broken)
        (broken / "ir-HAL-d0.50-dry.wav").unlink()
        result = run_report(broken, self.folder / "broken-report")
        self.assertEqual(result.returncode, 1)
        self.assertIn("ir-HAL-d0.50-dry.wav", result.stderr)
        self.assertNotIn("Traceback", result.stderr)


if __name__ == "__main__":
    unittest.main()
