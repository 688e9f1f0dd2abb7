"""Measurements of the plug-in's rendered impulse responses, for the acoustic report.

Signals are float64 arrays shaped (frames, channels). Levels in dBFS are relative to a full
scale of 1.0, the amplitude of the rendered input impulse.
"""

import warnings
from dataclasses import dataclass
from typing import Optional

import numpy as np
from scipy.io import wavfile

# The first arrival of the wet path: the first sample of either channel that reaches this
# level relative to the wet path's peak. Low enough to catch a weak first reflection ahead of
# the loudest one, far above the float rounding the wet derivation leaves behind.
ONSET_THRESHOLD_DB = -40.0

# How far into the dry render to look for its first strong sample when sample 0 is silent.
DRY_GAIN_SEARCH = 64

# Decay-curve ranges (start dB, end dB) of each reverberation time.
DECAY_RANGES = {"EDT": (0.0, -10.0), "T20": (-5.0, -25.0), "T30": (-5.0, -35.0)}

# A tail whose last block is still above this level (relative to the loudest block) was cut
# by the end of the render, and the backward integral then bends down early.
TAIL_END_LIMIT_DB = -60.0
TAIL_BLOCK_SECONDS = 0.010


def read_wav(path):
    """Returns (sample rate, frames as float64 shaped (frames, channels)).

    Integer files are scaled to +-1 so that dBFS reads the same for any sample format.
    """
    with warnings.catch_warnings():
        # Writers add chunks scipy does not know (JUNK, bext, ...); it skips them with a warning.
        warnings.simplefilter("ignore", wavfile.WavFileWarning)
        rate, data = wavfile.read(path)
    if data.dtype.kind == "i":
        data = data / -float(np.iinfo(data.dtype).min)
    elif data.dtype.kind == "u":
        data = (data.astype(np.float64) - 128.0) / 128.0
    data = np.asarray(data, dtype=np.float64)
    if data.ndim == 1:
        data = data[:, np.newaxis]
    return int(rate), data


def _pad_to(x, frames):
    return np.pad(x, ((0, frames - len(x)), (0, 0)))


def dry_gain(reverb, dry, search=DRY_GAIN_SEARCH):
    """Gain the plug-in gives the dry path while the reverb is on, one per channel.

    The reverb's own output starts milliseconds after the impulse, so at the dry render's
    first strong sample the reverb render holds only the dry path, scaled by this gain.
    That sample is sample 0, or, where the dry path is silent there (a delayed dry path),
    the first largest dry sample within `search` samples.
    """
    gains = np.empty(dry.shape[1])
    for channel in range(dry.shape[1]):
        head = dry[:search, channel]
        at = 0 if head[0] != 0.0 else int(np.argmax(np.abs(head)))
        if head[at] == 0.0:
            raise ValueError(f"the dry render of channel {channel} is silent in its first "
                             f"{search} samples, so its gain in the reverb render is unknown")
        gains[channel] = reverb[at, channel] / head[at]
    return gains


def separate_wet(reverb, dry):
    """Splits a reverb render into (wet path, direct path, dry gain g per channel).

    direct = g * dry and wet = reverb - direct, per channel. The renders may differ in length;
    the shorter is taken to continue in silence.
    """
    if reverb.shape[1] != dry.shape[1]:
        raise ValueError(f"the reverb render has {reverb.shape[1]} channels, "
                         f"the dry render {dry.shape[1]}")
    frames = max(len(reverb), len(dry))
    reverb, dry = _pad_to(reverb, frames), _pad_to(dry, frames)
    gains = dry_gain(reverb, dry)
    direct = dry * gains
    return reverb - direct, direct, gains


def first_arrival(x, threshold_db=ONSET_THRESHOLD_DB):
    """Index of the first frame where either channel reaches threshold_db relative to the
    peak of all channels, or None for silence."""
    magnitude = np.max(np.abs(x), axis=1)
    peak = magnitude.max(initial=0.0)
    if peak == 0.0:
        return None
    return int(np.argmax(magnitude >= peak * 10.0 ** (threshold_db / 20.0)))


def energy_decay_curve(x):
    """Schroeder backward integral of the channels' summed energy, in dB relative to sample 0.

    Ends at the last frame holding any energy: the exact zeros after it would only drive the
    curve to minus infinity. Summing from the end, instead of subtracting a running sum from
    the total, keeps the curve exact far below the level of the early energy.
    """
    energy = np.sum(np.square(x), axis=1)
    holding = np.flatnonzero(energy)
    if holding.size == 0:
        return np.empty(0)
    energy = energy[: holding[-1] + 1]
    remaining = np.cumsum(energy[::-1])[::-1]
    return 10.0 * np.log10(remaining / remaining[0])


def decay_time(edc_db, rate, start_db, end_db, first=0):
    """Reverberation time from a least-squares line through the decay curve between start_db
    and end_db, extrapolated to 60 dB of decay; None if the curve never falls to end_db.

    Only frames from `first` on are fitted, so that the plateau before the first arrival
    does not flatten a fit that starts at 0 dB.
    """
    curve = edc_db[first:]
    if curve.size == 0 or curve[-1] > end_db:
        return None
    inside = np.flatnonzero((curve <= start_db) & (curve >= end_db))
    if inside.size < 2:
        return None
    slope = np.polyfit(inside / rate, curve[inside], 1)[0]
    return -60.0 / slope if slope < 0.0 else None


def wet_to_direct_db(wet, direct):
    """Energy of the wet path over that of the direct path, both summed over channels, in dB."""
    return _power_db(np.sum(np.square(wet)) / np.sum(np.square(direct)))


def peak_dbfs(x):
    return _amplitude_db(np.max(np.abs(x), initial=0.0))


def tail_end_db(x, rate, block_seconds=TAIL_BLOCK_SECONDS):
    """Energy of the render's last block relative to its loudest block, in dB (None for
    silence); shows whether the render was long enough for the tail to die."""
    block = max(1, int(round(block_seconds * rate)))
    energy = np.sum(np.square(x), axis=1)
    whole = len(energy) // block * block
    loudest = energy[:whole].reshape(-1, block).sum(axis=1).max(initial=0.0)
    if loudest == 0.0:
        return None
    return _power_db(energy[-block:].sum() / loudest)


def third_octave_centres(low=20.0, high=20000.0):
    """Base-10 third-octave centre frequencies (1000 Hz * 10^(k/10)) from low to high."""
    first = int(round(10.0 * np.log10(low / 1000.0)))
    last = int(round(10.0 * np.log10(high / 1000.0)))
    return 1000.0 * 10.0 ** (np.arange(first, last + 1) / 10.0)


def third_octave_response(x, rate, centres):
    """Magnitude response in dB per third-octave band: the FFT power of the whole signal,
    averaged over the channels and over the frequency bins of each band.

    0 dB is unity gain for a unit input impulse. The FFT is zero-padded to at least 1 Hz
    resolution so that the 20 Hz band, 4.6 Hz wide, averages several bins. NaN for a band
    above the Nyquist frequency.
    """
    fft_size = 1 << int(np.ceil(np.log2(max(len(x), rate, 2))))
    power = np.mean(np.abs(np.fft.rfft(x, n=fft_size, axis=0)) ** 2, axis=1)
    frequencies = np.fft.rfftfreq(fft_size, 1.0 / rate)
    half_band = 10.0 ** (1.0 / 20.0)
    levels = np.full(len(centres), np.nan)
    for band, centre in enumerate(centres):
        bins = (frequencies >= centre / half_band) & (frequencies < centre * half_band)
        if np.any(bins):
            levels[band] = _power_db(power[bins].mean())
    return levels


def channel_gains(x):
    """Broadband gain of each channel of an impulse response: the square root of its energy.

    Chosen over the peak because a path that spreads the impulse over several samples
    (a fractional delay, a filter) keeps its energy but loses peak height.
    """
    return np.sqrt(np.sum(np.square(x), axis=0))


def _power_db(ratio):
    with np.errstate(divide="ignore"):
        return float(10.0 * np.log10(ratio))


def _amplitude_db(ratio):
    with np.errstate(divide="ignore"):
        return float(20.0 * np.log10(ratio))


@dataclass
class ImpulseMeasures:
    """Everything the report shows of one reverb/dry pair. Times in seconds; None where a
    measure does not exist (a silent wet path, a curve that stops short)."""
    dry_gain: np.ndarray
    early_delay_ms: Optional[float]
    edt: Optional[float]
    t20: Optional[float]
    t30: Optional[float]
    wet_to_direct_db: float
    wet_peak_dbfs: float
    tail_end_db: Optional[float]
    edc_db: np.ndarray
    band_db: np.ndarray


def measure_impulse(reverb, dry, rate, centres):
    """Measures the wet path of one reverb render against its dry render."""
    wet, direct, gains = separate_wet(reverb, dry)
    onset = first_arrival(wet)
    edc = energy_decay_curve(wet)
    times = {name: None if onset is None else decay_time(edc, rate, start, end, first=onset)
             for name, (start, end) in DECAY_RANGES.items()}
    return ImpulseMeasures(
        dry_gain=gains,
        early_delay_ms=None if onset is None else 1000.0 * onset / rate,
        edt=times["EDT"],
        t20=times["T20"],
        t30=times["T30"],
        wet_to_direct_db=wet_to_direct_db(wet, direct),
        wet_peak_dbfs=peak_dbfs(wet),
        tail_end_db=tail_end_db(wet, rate),
        edc_db=edc,
        band_db=third_octave_response(wet, rate, centres),
    )
