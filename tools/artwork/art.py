# art.py — shared drawing helpers for the artwork generators: canvases, gradients, noise, fonts, saving.
"""Everything here is deterministic: randomness comes from numpy generators with fixed seeds."""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DAT = os.path.join(ROOT, "dat")

FONT_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
FONT_SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
FONT_GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"


def font(path, size):
    return ImageFont.truetype(path, int(size))


def rng(seed):
    return np.random.default_rng(seed)


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def vgradient(w, h, stops):
    """A vertical gradient as an RGB image; stops are (position 0..1, (r, g, b)) in order."""
    ys = np.linspace(0.0, 1.0, h)
    pos = [s[0] for s in stops]
    col = np.zeros((h, 3))
    for c in range(3):
        col[:, c] = np.interp(ys, pos, [s[1][c] for s in stops])
    arr = np.repeat(col[:, None, :], w, axis=1)
    return Image.fromarray(np.clip(arr + 0.5, 0, 255).astype(np.uint8), "RGB")


def smooth_noise(w, h, cells, seed, octaves=4, wrap_x=False):
    """Fractal value noise in 0..1, shape (h, w). cells = grid cells across the first octave."""
    g = rng(seed)
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        cx = max(2, int(cells * 2 ** o))
        cy = max(2, int(round(cx * h / w)))
        grid = g.random((cy + 3, cx + 3))
        if wrap_x:
            grid[:, cx:] = grid[:, :3]
        img = Image.fromarray((grid * 255).astype(np.float32), "F")
        # Scale so that cx cells span the width exactly (wrapping needs whole cells).
        big = img.resize((int(w * (cx + 3) / cx), int(h * (cy + 3) / cy)), Image.BICUBIC)
        a = np.asarray(big)[:h, :w] / 255.0
        total += amp * a
        norm += amp
        amp *= 0.5
    return np.clip(total / norm, 0, 1)


def noise_1d(n, cells, seed, octaves=4):
    """Fractal 1-D noise in about -1..1, length n."""
    g = rng(seed)
    xs = np.arange(n)
    out = np.zeros(n)
    amp = 1.0
    for o in range(octaves):
        k = max(2, int(cells * 2 ** o))
        pts = g.uniform(-1, 1, k + 2)
        px = np.linspace(0, n, k + 2)
        # Cosine interpolation keeps the ridges smooth.
        idx = np.clip(np.searchsorted(px, xs, side="right") - 1, 0, k)
        t = (xs - px[idx]) / (px[idx + 1] - px[idx])
        t = (1 - np.cos(t * np.pi)) / 2
        out += amp * (pts[idx] * (1 - t) + pts[idx + 1] * t)
        amp *= 0.5
    return out / 1.9


def to_img(arr):
    return Image.fromarray(np.clip(np.asarray(arr) + 0.5, 0, 255).astype(np.uint8))


def blend(base, over, mask):
    """Paste `over` (image or colour) onto `base` through a float mask 0..1 (array (h, w))."""
    b = np.asarray(base.convert("RGB"), dtype=np.float64)
    if isinstance(over, tuple):
        o = np.empty_like(b)
        o[:] = over
    else:
        o = np.asarray(over.convert("RGB"), dtype=np.float64)
    m = np.clip(mask, 0, 1)[..., None]
    return to_img(b * (1 - m) + o * m)


def layer(size):
    """A transparent RGBA layer and its drawer."""
    im = Image.new("RGBA", size, (0, 0, 0, 0))
    return im, ImageDraw.Draw(im)


def glow(size, centre, radius, colour, strength=1.0):
    """A soft round glow as an RGBA layer."""
    w, h = size
    yy, xx = np.mgrid[0:h, 0:w]
    d = np.hypot(xx - centre[0], yy - centre[1]) / radius
    a = np.clip(1 - d, 0, 1) ** 2 * strength
    arr = np.zeros((h, w, 4))
    arr[..., :3] = colour
    arr[..., 3] = a * 255
    return Image.fromarray(arr.astype(np.uint8), "RGBA")


def soft(im, radius):
    return im.filter(ImageFilter.GaussianBlur(radius))


def shrink(im, size=(640, 480)):
    """Downsample a supersampled drawing to its final size."""
    return im.resize(size, Image.LANCZOS)


def text_centered(draw, xy, text, fnt, fill, anchor="mm", **kw):
    draw.text(xy, text, font=fnt, fill=fill, anchor=anchor, **kw)


def save_picture(im, name):
    """Saves a 640 x 480 picture under dat/img as PNG or JPEG by the name's extension."""
    assert im.size == (640, 480), name
    path = os.path.join(DAT, "img", name)
    im = im.convert("RGB")
    if name.endswith(".jpg"):
        im.save(path, "JPEG", quality=88, optimize=True, progressive=False, subsampling="4:2:0")
    else:
        im.save(path, "PNG", optimize=True)
    return path


def save_system(im, name):
    """Saves a screen image as PNG content under its .dat name."""
    path = os.path.join(DAT, "system", name)
    im.save(path, "PNG", optimize=True)
    return path


def no_pure_black(im):
    """Lifts accidental pure black to (1, 1, 1): pure black is the transparent colour."""
    a = np.asarray(im.convert("RGB")).copy()
    black = (a[..., 0] == 0) & (a[..., 1] == 0) & (a[..., 2] == 0)
    a[black] = (1, 1, 1)
    return Image.fromarray(a, "RGB")
