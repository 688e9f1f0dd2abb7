"""Tests of the impulse-response measurements against signals whose answers are known."""

import struct
import tempfile
import unittest
from pathlib import Path

import numpy as np
from scipy import signal

import measure

RATE = 48000


def decaying_noise(rt60, rate, seed, depth_db=100.0, channels=2):
    """Gaussian noise whose level falls 60 dB every rt60 seconds, down to depth_db."""
    frames = int(rt60 * depth_db / 60.0 * rate)
    envelope = 10.0 ** (-3.0 * np.arange(frames) / rate / rt60)
    return np.random.default_rng(seed).standard_normal((frames, channels)) * envelope[:, None]


def unit_impulse(frames, channels=2):
    x = np.zeros((frames, channels))
    x[0] = 1.0
    return x


class DecayTimeTests(unittest.TestCase):
    def test_noise_bursts_measure_their_rt60(self):
        # The burst follows a 50 ms pre-delay holding float rounding at -160 dB, as a wet path
        # derived from real renders does; a fit that started at the impulse instead of the
        # first arrival would read EDT 10-60 % long here.
        # EDT fits only the first 10 dB, a sixth of the decay (67 ms at 0.4 s), so the noise
        # realisation weighs more than in T20/T30: over 20 seeds its error reached 2.9 %
        # against 1.1 % for T20, hence 5 % for EDT and 2 % for the others.
        predelay = int(0.050 * RATE)
        for rt60, seed in ((0.4, 11), (1.2, 12), (2.5, 13)):
            with self.subTest(rt60=rt60):
                burst = decaying_noise(rt60, RATE, seed)
                wet = np.concatenate([1e-8 * np.random.default_rng(seed).standard_normal(
                    (predelay, 2)), burst])
                dry = unit_impulse(len(wet))
                result = measure.measure_impulse(wet + 0.5 * dry, dry, RATE,
                                                 measure.third_octave_centres())
                self.assertAlmostEqual(result.t30 / rt60, 1.0, delta=0.02)
                self.assertAlmostEqual(result.t20 / rt60, 1.0, delta=0.02)
                self.assertAlmostEqual(result.edt / rt60, 1.0, delta=0.05)

    def test_each_time_fits_only_its_own_range(self):
        # A decay curve that falls at an RT60 of 1 s exactly inside one measure's range and
        # at 0.3 s before it and 3 s after it: any frame fitted outside the range moves the
        # answer away from 1 s.
        rate = 1000
        for name, start, end in (("EDT", 0.0, -10.0), ("T20", -5.0, -25.0),
                                 ("T30", -5.0, -35.0)):
            with self.subTest(name):
                knots_db = [0.0, start, end, -90.0]
                rates = [60.0 / 0.3, 60.0 / 1.0, 60.0 / 3.0]  # dB per second
                knots_t = np.concatenate([[0.0], np.cumsum(-np.diff(knots_db) / rates)])
                t = np.arange(int(knots_t[-1] * rate)) / rate
                curve = np.interp(t, knots_t, knots_db)
                self.assertAlmostEqual(
                    measure.decay_time(curve, rate, *measure.DECAY_RANGES[name]), 1.0, places=6)

    def test_a_curve_that_stops_short_has_no_t30(self):
        rate = 1000
        curve = -60.0 * np.arange(int(0.5 * rate)) / rate  # RT60 1 s, ends at -30 dB
        self.assertIsNone(measure.decay_time(curve, rate, *measure.DECAY_RANGES["T30"]))
        self.assertAlmostEqual(
            measure.decay_time(curve, rate, *measure.DECAY_RANGES["T20"]), 1.0, places=6)


class EnergyDecayCurveTests(unittest.TestCase):
    def test_integrates_both_channels_backwards_and_stops_at_the_last_energy(self):
        x = np.zeros((9, 2))
        x[2, 0] = 1.0
        x[3, 1] = 1.0
        x[5, 0] = 0.5   # after a gap of silence that must not end the curve
        remaining = np.array([2.25, 2.25, 2.25, 1.25, 0.25, 0.25])
        np.testing.assert_allclose(measure.energy_decay_curve(x),
                                   10.0 * np.log10(remaining / 2.25))

    def test_silence_has_no_curve(self):
        self.assertEqual(measure.energy_decay_curve(np.zeros((10, 2))).size, 0)


class FirstArrivalTests(unittest.TestCase):
    def test_finds_the_first_sample_at_or_above_minus_40_db_of_the_peak(self):
        def impulses(frames, *spikes):
            x = np.zeros((frames, 2))
            for frame, channel, value in spikes:
                x[frame, channel] = value
            return x

        cases = [
            ("weak reflection ahead of the peak",
             impulses(2000, (300, 0, 0.02), (900, 0, 1.0)), 300),
            ("ripple under the threshold passed over, a sample at it taken",
             impulses(2000, (100, 0, 0.0099), (101, 1, -0.01), (600, 0, 1.0)), 101),
            ("first arrival in the right channel only",
             impulses(2000, (731, 1, 0.1), (1000, 0, -1.0)), 731),
            ("silence", np.zeros((2000, 2)), None),
        ]
        for name, x, expected in cases:
            with self.subTest(name):
                self.assertEqual(measure.first_arrival(x), expected)

    def test_early_delay_is_exact_to_the_sample(self):
        burst = decaying_noise(0.3, RATE, 5)
        # A noise sample can be arbitrarily small, so the arrival itself is set clearly loud.
        burst[0] = [0.0, 0.5 * np.abs(burst).max()]
        wet = np.concatenate([np.zeros((731, 2)), burst])
        dry = unit_impulse(len(wet))
        result = measure.measure_impulse(wet + 0.8 * dry, dry, RATE, [1000.0])
        self.assertEqual(result.early_delay_ms, 1000.0 * 731 / RATE)


class WetPathTests(unittest.TestCase):
    def test_recovers_the_wet_path_and_per_channel_dry_gains(self):
        # The right dry path starts 5 samples late (dry[0] == 0) and both have a short tail;
        # the wet path is louder than the dry one, and the dry render is shorter than the
        # reverb render. Both renders pass through float32, as the WAV files do.
        frames = 4800
        dry = np.zeros((200, 2))
        dry[:50, 0] = 0.6 ** np.arange(50)
        dry[5:55, 1] = 0.8 * 0.5 ** np.arange(50)
        gains = np.array([0.7, 0.4])
        wet = np.zeros((frames, 2))
        wet[480:] = 2.0 * decaying_noise(0.2, RATE, 3)[: frames - 480]
        direct = np.zeros((frames, 2))
        direct[:200] = gains * dry
        reverb = (wet + direct).astype(np.float32).astype(np.float64)
        dry = dry.astype(np.float32).astype(np.float64)

        derived_wet, derived_direct, derived_gains = measure.separate_wet(reverb, dry)

        np.testing.assert_allclose(derived_gains, gains, rtol=1e-6)
        np.testing.assert_allclose(derived_wet, wet, atol=1e-6)
        np.testing.assert_allclose(derived_direct, direct, atol=1e-6)

    def test_a_dry_path_silent_at_the_start_is_refused(self):
        dry = np.zeros((200, 2))
        dry[0, 0] = 1.0
        dry[100, 1] = 1.0
        with self.assertRaisesRegex(ValueError, "channel 1"):
            measure.separate_wet(dry, dry)

    def test_wet_to_direct_ratio_and_peak(self):
        wet = np.zeros((100, 2))
        wet[10, 0] = 0.5
        wet[20, 1] = -0.25
        direct = np.zeros((100, 2))
        direct[0] = [1.0, 0.5]
        self.assertAlmostEqual(measure.wet_to_direct_db(wet, direct),
                               10.0 * np.log10(0.3125 / 1.25))
        self.assertAlmostEqual(measure.peak_dbfs(wet), 20.0 * np.log10(0.5))


class ThirdOctaveResponseTests(unittest.TestCase):
    NOMINAL = [20, 25, 31.5, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800,
               1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500,
               16000, 20000]

    def test_bands_are_the_standard_thirds_from_20_hz_to_20_khz(self):
        np.testing.assert_allclose(measure.third_octave_centres(), self.NOMINAL, rtol=0.015)

    def test_delays_read_flat_and_channels_are_power_averaged(self):
        # Short enough that its own FFT would leave the lowest bands without a bin.
        delayed = np.zeros((256, 1))
        delayed[123] = 1.0
        silent = np.zeros_like(delayed)
        cases = [
            ("delay in both channels", np.hstack([delayed, delayed]), 0.0),
            ("one channel silent", np.hstack([delayed, silent]), -3.0103),
            ("half gain", np.hstack([0.5 * delayed, 0.5 * delayed]), -6.0206),
        ]
        centres = measure.third_octave_centres()
        for name, x, expected in cases:
            with self.subTest(name):
                np.testing.assert_allclose(measure.third_octave_response(x, RATE, centres),
                                           expected, atol=1e-3)

    def test_first_order_low_pass_matches_its_band_averaged_response(self):
        b, a = signal.butter(1, 1000.0, fs=RATE)
        impulse = np.zeros(RATE)
        impulse[0] = 1.0
        response = signal.lfilter(b, a, impulse)
        x = np.column_stack([response, response])
        centres = measure.third_octave_centres()

        expected = []
        for centre in centres:
            grid = np.linspace(centre * 10 ** -0.05, centre * 10 ** 0.05, 2001)
            _, h = signal.freqz(b, a, worN=grid, fs=RATE)
            expected.append(10.0 * np.log10(np.mean(np.abs(h) ** 2)))

        measured = measure.third_octave_response(x, RATE, centres)
        np.testing.assert_allclose(measured, expected, atol=0.05)
        # The corner, read straight off its band.
        self.assertAlmostEqual(measured[list(centres).index(1000.0)], -3.0, delta=0.2)


class TailEndTests(unittest.TestCase):
    def test_level_of_the_last_block_against_the_loudest(self):
        block = int(measure.TAIL_BLOCK_SECONDS * RATE)
        frames = 50 * block
        envelope = 10.0 ** (-3.0 * np.arange(frames) / RATE / 1.0)  # RT60 1 s
        x = np.column_stack([envelope, envelope])
        # Blocks of an exponential differ by their offset alone: 60 dB per second.
        expected = -60.0 * (frames - block) / RATE
        self.assertAlmostEqual(measure.tail_end_db(x, RATE), expected, places=6)
        self.assertIsNone(measure.tail_end_db(np.zeros((frames, 2)), RATE))


class ReadWavTests(unittest.TestCase):
    def test_reads_extensible_float_files_with_extra_chunks(self):
        frames = np.array([[1.0, -0.5], [1e-38, 0.25], [0.0, -1e-45]], dtype=np.float32)
        fmt = struct.pack("<HHIIHHHHI", 0xFFFE, 2, RATE, RATE * 8, 8, 32, 22, 32, 3)
        fmt += struct.pack("<IHH", 3, 0, 0x10) + b"\x80\x00\x00\xaa\x00\x38\x9b\x71"
        chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt
                  + b"JUNK" + struct.pack("<I", 28) + bytes(28)
                  + b"data" + struct.pack("<I", frames.nbytes) + frames.tobytes())
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "extensible.wav"
            path.write_bytes(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)
            rate, data = measure.read_wav(path)
        self.assertEqual(rate, RATE)
        np.testing.assert_array_equal(data, frames.astype(np.float64))

    def test_integer_files_are_scaled_to_full_scale(self):
        from scipy.io import wavfile
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "pcm16.wav"
            wavfile.write(path, RATE, np.array([[-32768, 16384]], dtype=np.int16))
            _, data = measure.read_wav(path)
        np.testing.assert_array_equal(data, [[-1.0, 0.5]])


if __name__ == "__main__":
    unittest.main()
