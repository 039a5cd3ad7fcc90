#!/usr/bin/python3
# system.py — draws the screen images of dat/system (panels, markers, arrows, title art) the window icons and the menu icons in res/.
"""Pure black (0, 0, 0) is the transparent colour where the game draws with transparency, so these
images use it only outside their shapes, and dark lines are drawn in dark greens instead."""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(__file__))
from art import *  # noqa: E402,F401,F403

# The meadow palette shared by every screen.
OUTLINE = (30, 84, 46)
FRAME = (92, 164, 88)
FRAME_LIGHT = (164, 214, 140)
FRAME_DARK = (62, 130, 66)
CREAM = (252, 250, 236)
MINT = (222, 242, 208)
LEAF = (84, 166, 82)
LEAF_LIGHT = (150, 212, 124)
LEAF_DARK = (40, 108, 52)
HOLE = (34, 72, 44)


def coverage(size, draw_fn, scale=8):
    """A shape's mask, drawn large and scaled down, as floats 0..1."""
    w, h = size
    big = Image.new("L", (w * scale, h * scale), 0)
    draw_fn(ImageDraw.Draw(big), scale)
    return np.asarray(big.resize((w, h), Image.BOX), dtype=np.float64) / 255.0


def keyed(rgb, inside):
    """Colour-keyed image: pure black outside the shape, never pure black inside it."""
    a = np.asarray(no_pure_black(to_img(rgb)), dtype=np.uint8).copy()
    a[~inside] = 0
    return Image.fromarray(a, "RGB")


# ---------------------------------------------------------------- clover panels
PW = 250
RADIUS = 14


def panel_columns():
    """The colour of the panel's side walls by column, shared by the caps and the middle strip."""
    cols = [OUTLINE, OUTLINE, FRAME_LIGHT, FRAME, FRAME, FRAME_DARK, (200, 226, 184)]
    return cols


def panel_cap(bottom):
    h = 48
    rgb = np.zeros((h, PW, 3))
    rgb[:] = CREAM
    sides = panel_columns()
    n = len(sides)
    for i, c in enumerate(sides):
        rgb[:, i] = c
        rgb[:, PW - 1 - i] = c
    # The rim along the top (or bottom) edge, with the same layers as the sides.
    for i, c in enumerate(sides):
        row = h - 1 - i if bottom else i
        rgb[row, i:PW - i] = c
    # Rounded corners: the layers follow the curve.
    yy, xx = np.mgrid[0:h, 0:PW] + 0.5
    cy = (h - RADIUS) if bottom else RADIUS
    for cx in (RADIUS, PW - RADIUS):
        in_corner = ((xx < RADIUS) if cx == RADIUS else (xx > PW - RADIUS)) & ((yy > cy) if bottom else (yy < cy))
        dist = RADIUS - np.hypot(xx - cx, yy - cy)  # depth inside the curve
        for i, c in enumerate(sides):
            band = in_corner & (dist >= i) & (dist < i + 1)
            rgb[band] = c
        rgb[in_corner & (dist >= n)] = CREAM
    inside = np.ones((h, PW), bool)
    for cx in (RADIUS, PW - RADIUS):
        corner = ((xx < RADIUS) if cx == RADIUS else (xx > PW - RADIUS)) & ((yy > cy) if bottom else (yy < cy))
        inside &= ~(corner & (np.hypot(xx - cx, yy - cy) > RADIUS))
    # A mint band with a vine: under the top rim, or above the bottom rim.
    band_rows = range(34, 41) if bottom else range(8, 26)
    for r in band_rows:
        t = (r - band_rows[0]) / max(1, len(band_rows) - 1)
        c = lerp(MINT, CREAM, t if not bottom else 1 - t)
        rgb[r, n:PW - n] = c
    # The vine, drawn large and scaled down so it stays smooth; a gentle wave stretches well sideways.
    S = 4
    lay = Image.new("RGBA", (PW * S, h * S), (255, 255, 255, 0))
    d = ImageDraw.Draw(lay)
    if not bottom:
        pts = [(x * S, (16 + 3 * math.sin((x - n) / 14)) * S) for x in np.arange(n + 4, PW - n - 4, 0.5)]
        d.line(pts, fill=(112, 180, 98, 255), width=int(1.2 * S))
        for k, x in enumerate(range(n + 12, PW - n - 8, 14)):
            y = 16 + 3 * math.sin((x - n) / 14)
            dy = -3.5 if k % 2 else 3.5
            d.ellipse([(x - 3.2) * S, (y + dy - 2.1) * S, (x + 3.2) * S, (y + dy + 2.1) * S], fill=(126, 194, 108, 255))
        d.line([((n + 2) * S, 27.5 * S), ((PW - n - 2) * S, 27.5 * S)], fill=(198, 226, 182, 255), width=S)
    else:
        d.line([((n + 2) * S, 33.5 * S), ((PW - n - 2) * S, 33.5 * S)], fill=(198, 226, 182, 255), width=S)
    lay = lay.resize((PW, h), Image.LANCZOS)
    base = to_img(rgb).convert("RGBA")
    base.alpha_composite(lay)
    im = keyed(np.asarray(base.convert("RGB"), dtype=np.float64), inside)
    return im


def panel_strip():
    rgb = np.zeros((4, PW, 3))
    rgb[:] = CREAM
    for i, c in enumerate(panel_columns()):
        rgb[:, i] = c
        rgb[:, PW - 1 - i] = c
    return keyed(rgb, np.ones((4, PW), bool))


# ---------------------------------------------------------------- markers and arrows
def clover_shape(d, s, cx, cy, r, leaf_r, leaves=range(4)):
    for k in leaves:
        a = k * math.pi / 2 + math.pi / 4
        for sg in (-1, 1):
            b = a + sg * 0.5
            x, y = cx + r * math.cos(b), cy + r * math.sin(b)
            d.ellipse([(x - leaf_r) * s, (y - leaf_r) * s, (x + leaf_r) * s, (y + leaf_r) * s], fill=255)
        d.polygon([(cx * s, cy * s), ((cx + r * math.cos(a - 0.5)) * s, (cy + r * math.sin(a - 0.5)) * s),
                   ((cx + (r + leaf_r * 0.6) * math.cos(a)) * s, (cy + (r + leaf_r * 0.6) * math.sin(a)) * s),
                   ((cx + r * math.cos(a + 0.5)) * s, (cy + r * math.sin(a + 0.5)) * s)], fill=255)


def btm():
    """The list cursor: a four-leaf clover with bold shapes that survive being scaled to 20 x 20."""
    size = (32, 32)
    def shape(d, s):
        clover_shape(d, s, 16, 15, 7.2, 5.6)
        d.line([(16 * s, 16 * s), (19 * s, 25 * s), (23 * s, 30 * s)], fill=255, width=int(2.6 * s))
    m = coverage(size, shape)
    inside = m > 0.5
    core = np.asarray(Image.fromarray((inside * 255).astype(np.uint8)).filter(ImageFilter.MinFilter(3))) > 0
    yy, xx = np.mgrid[0:32, 0:32]
    rgb = np.zeros((32, 32, 3))
    rgb[:] = OUTLINE
    # Light from the top left.
    shade = np.clip(((xx - 16) + (yy - 15)) / 28, -1, 1)[..., None]
    body = np.array(LEAF) * (1 - np.abs(shade)) + np.where(shade < 0, np.array(LEAF_LIGHT), np.array(LEAF_DARK)) * np.abs(shade)
    rgb[core] = body[core]
    for k in range(4):  # the pale mark on each leaf
        a = k * math.pi / 2 + math.pi / 4
        x, y = 16 + 6.5 * math.cos(a), 15 + 6.5 * math.sin(a)
        rgb[(np.hypot(xx - x, yy - y) < 1.6) & core] = (206, 240, 186)
    return keyed(rgb, inside)


def clover2_2():
    """The bar behind the chosen list row: a pale pill that dark text reads on."""
    w, h = 180, 20
    outer = coverage((w, h), lambda d, s: d.rounded_rectangle([0, 0, w * s - 1, h * s - 1], 9.5 * s, fill=255)) > 0.5
    inner = coverage((w, h), lambda d, s: d.rounded_rectangle([1.2 * s, 1.2 * s, (w - 1.2) * s, (h - 1.2) * s], 8.5 * s, fill=255)) > 0.5
    rgb = np.zeros((h, w, 3))
    rgb[:] = (128, 190, 110)
    grad = np.linspace(0, 1, h)[:, None]
    fill = np.array((244, 252, 220)) * (1 - grad[..., None]) + np.array((214, 238, 186)) * grad[..., None]
    fill = np.broadcast_to(fill, (h, w, 3))
    rgb[inner] = fill[inner]
    return keyed(rgb, outer)


def arrow(w, h, left):
    """A page arrow: a slim green triangle with a dark rim."""
    def tri(d, s, inset=0.0):
        if left:
            pts = [(inset * 1.6, h / 2), (w - inset, inset * 1.3 + 1), (w - inset, h - inset * 1.3 - 1)]
        else:
            pts = [(w - inset * 1.6, h / 2), (inset, inset * 1.3 + 1), (inset, h - inset * 1.3 - 1)]
        d.polygon([(x * s, y * s) for x, y in pts], fill=255)
    outer = coverage((w, h), tri) > 0.45
    inner = coverage((w, h), lambda d, s: tri(d, s, 1.0)) > 0.5
    rgb = np.zeros((h, w, 3))
    rgb[:] = OUTLINE
    yy, xx = np.mgrid[0:h, 0:w]
    t = (yy / (h - 1))[..., None]
    body = np.array(LEAF_LIGHT) * (1 - t) + np.array(LEAF_DARK) * t
    rgb[inner] = body[inner]
    return keyed(rgb, outer)


# ---------------------------------------------------------------- title background and logo
BGW, BGH = 78, 480
RIBBON = (330, 366)


def wrap_ellipse(d, box, **kw):
    """Draws an ellipse three times, a column width apart, so the column tiles without a seam."""
    x0, y0, x1, y1 = box
    for off in (-BGW, 0, BGW):
        d.ellipse([x0 + off, y0, x1 + off, y1], **kw)


def title_column():
    S = 4
    w, h = BGW * S, BGH * S
    sky = np.asarray(vgradient(w, h, [(0, (150, 204, 236)), (0.42, (212, 236, 246)), (0.55, (232, 244, 236)), (1, (232, 244, 236))]), dtype=np.float64)
    im = to_img(sky)
    lay = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    d = ImageDraw.Draw(lay)
    # A faint lattice of clovers in the sky: a wallpaper, so the repeat every column reads as design.
    for j, cy in enumerate(range(22, 250, 40)):
        cx = 19.5 if j % 2 == 0 else 58.5
        a = int(120 * (1 - cy / 280))
        m = Image.new("L", (w, h), 0)
        clover_shape(ImageDraw.Draw(m), S, cx, cy, 4.4, 3.4)
        for off in (-BGW, BGW):
            clover_shape(ImageDraw.Draw(m), S, cx + off, cy, 4.4, 3.4)
        lay.paste((255, 255, 255, a), (0, 0), m)
    im.paste(lay, (0, 0), lay)
    d = ImageDraw.Draw(im)
    xs = np.arange(w) / S
    # Far hills, then the meadow: each outline repeats once per column.
    for base, amp, phase, col in [(262, 12, 0.0, (170, 212, 160)), (284, 9, 2.0, (130, 192, 112))]:
        hx = np.arange(-2 * S, w + 2 * S) / S  # past both edges, so the outline closes off-canvas
        ys = base - amp * (0.5 + 0.5 * np.cos(2 * np.pi * hx / BGW + phase))
        pts = [(x * S, y * S) for x, y in zip(hx, ys)] + [(w + 2 * S, h), (-2 * S, h)]
        d.polygon(pts, fill=col)
    meadow = np.asarray(vgradient(w, h, [(0, (120, 186, 100)), (1, (84, 152, 74))]), dtype=np.float64)
    a = np.asarray(im, dtype=np.float64)
    yy = np.arange(h)[:, None] / S
    top = 300 - 5 * np.cos(2 * np.pi * xs / BGW + 1.0)
    m = np.clip((yy - top[None, :]) * S / 2, 0, 1)[..., None]
    a = a * (1 - m) + meadow * m
    im = to_img(a)
    d = ImageDraw.Draw(im)
    # Clovers and daisies dotted over the meadow, wrapping at the edges.
    g = rng(200)
    for k in range(26):
        # Kept clear of the column edges: a flower cut by the seam would show its cut at every repeat.
        x, y = g.uniform(9, BGW - 9), g.uniform(306, 476)
        if RIBBON[0] - 8 < y < RIBBON[1] + 8:
            continue
        r = 1.6 + (y - 300) / 70
        if k % 3 == 0:
            wrap_ellipse(d, [(x - r) * S, (y - r) * S, (x + r) * S, (y + r) * S], fill=(252, 252, 244))
            wrap_ellipse(d, [(x - r * 0.4) * S, (y - r * 0.4) * S, (x + r * 0.4) * S, (y + r * 0.4) * S], fill=(246, 206, 70))
        else:
            for j in range(3):
                a_ = j * 2 * math.pi / 3 - math.pi / 2
                wrap_ellipse(d, [(x + r * 0.7 * math.cos(a_) - r * 0.6) * S, (y + r * 0.7 * math.sin(a_) - r * 0.6) * S,
                                 (x + r * 0.7 * math.cos(a_) + r * 0.6) * S, (y + r * 0.7 * math.sin(a_) + r * 0.6) * S], fill=(60, 132, 64))
    # The ribbon that carries the prompt.
    r0, r1 = RIBBON
    d.rectangle([0, r0 * S, w, r1 * S], fill=(250, 250, 236))
    d.rectangle([0, (r0 - 2) * S, w, r0 * S], fill=(110, 176, 96))
    d.rectangle([0, r1 * S, w, (r1 + 2) * S], fill=(110, 176, 96))
    for x in range(0, BGW, 6):  # stitches along the ribbon edges
        d.line([(x * S + 4, (r0 + 3) * S), ((x + 3) * S, (r0 + 3) * S)], fill=(170, 214, 150), width=S)
        d.line([(x * S + 4, (r1 - 3) * S), ((x + 3) * S, (r1 - 3) * S)], fill=(170, 214, 150), width=S)
    # Scale down with a copy on each side, so the filter wraps around the column edges as the screen does.
    wide = Image.new("RGB", (3 * w, h))
    for k in range(3):
        wide.paste(im, (k * w, 0))
    return no_pure_black(wide.resize((3 * BGW, BGH), Image.LANCZOS).crop((BGW, 0, 2 * BGW, BGH)))


def tiles_with_clover(n, tile, bevel, hole=True):
    """A 4 x 4 board of bevelled tiles showing a four-leaf clover, with the top-left tile missing.
    n is the board's size in pixels; returns RGB floats and the list of colours used."""
    size = tile * 4
    assert size == n
    cl = coverage((n, n), lambda d, s: (clover_shape(d, s, n / 2, n / 2, n * 0.2, n * 0.15),
                                        d.line([(n / 2 * s, n / 2 * s), (n * 0.6 * s, n * 0.82 * s), (n * 0.7 * s, n * 0.95 * s)], fill=255, width=int(n * 0.06 * s) or 1)))
    rgb = np.zeros((n, n, 3))
    rgb[:] = (236, 246, 218)
    rgb[cl > 0.5] = LEAF
    for t in range(16):
        c, r = t % 4, t // 4
        x0, y0 = c * tile, r * tile
        blk = rgb[y0:y0 + tile, x0:x0 + tile]
        if t == 0 and hole:
            blk[:] = HOLE
            blk[:bevel, :] = (22, 50, 32)
            blk[:, :bevel] = (22, 50, 32)
            continue
        leafy = blk == np.array(LEAF)
        light = np.where(leafy, np.array(LEAF_LIGHT), np.array((255, 255, 246)))
        dark = np.where(leafy, np.array(LEAF_DARK), np.array((150, 184, 132)))
        blk[:bevel, :] = light[:bevel, :]
        blk[:, :bevel] = light[:, :bevel]
        blk[-bevel:, :] = dark[-bevel:, :]
        blk[:, -bevel:] = dark[:, -bevel:]
    return rgb


def logo(bg_column):
    """The title logo; its own background is the title's column pattern as it lies behind (220, 100)."""
    w, h = 200, 220
    bg = np.asarray(bg_column, dtype=np.float64)
    xs = (np.arange(220, 420)) % BGW
    back = bg[100:320][:, xs]
    S = 4
    im = to_img(back).resize((w * S, h * S), Image.NEAREST)
    lay, d = layer((w * S, h * S))
    # A soft cream halo behind the board and the name, so they stand clear of the sky and hills.
    d.rounded_rectangle([16 * S, 12 * S, 184 * S, 210 * S], 30 * S, fill=(255, 255, 246, 170))
    lay = lay.convert("RGBa").filter(ImageFilter.GaussianBlur(5 * S)).convert("RGBA")
    im.paste(lay, (0, 0), lay)
    d = ImageDraw.Draw(im)
    # The board: a green frame holding 4 x 4 tiles.
    bx, by, bw = 40, 18, 120
    d.rounded_rectangle([(bx - 8) * S, (by - 8) * S, (bx + bw + 8) * S, (by + bw + 8) * S], 12 * S, fill=OUTLINE)
    d.rounded_rectangle([(bx - 6) * S, (by - 6) * S, (bx + bw + 6) * S, (by + bw + 6) * S], 10 * S, fill=FRAME)
    d.rounded_rectangle([(bx - 6) * S, (by - 6) * S, (bx + bw + 6) * S, (by + bw / 2) * S], 10 * S, fill=(112, 182, 104))
    d.rectangle([(bx - 1) * S, (by - 1) * S, (bx + bw + 1) * S, (by + bw + 1) * S], fill=OUTLINE)
    board = tiles_with_clover(bw * S, 30 * S, 2 * S)
    im.paste(to_img(board), (bx * S, by * S))
    d = ImageDraw.Draw(im)
    # The name.
    fnt = font(FONT_SANS_BOLD, 46 * S)
    tx, ty = w / 2, 180
    d.text(((tx + 1.5) * S, (ty + 2.5) * S), "Tilora", font=fnt, fill=(40, 90, 50), anchor="mm", stroke_width=4 * S, stroke_fill=(40, 90, 50))
    d.text((tx * S, ty * S), "Tilora", font=fnt, fill=(252, 250, 236), anchor="mm", stroke_width=4 * S, stroke_fill=OUTLINE)
    tl = Image.new("L", im.size, 0)
    ImageDraw.Draw(tl).text((tx * S, ty * S), "Tilora", font=fnt, fill=255, anchor="mm")
    grad = vgradient(w * S, h * S, [(0, LEAF), (0.75, LEAF), (0.86, (120, 194, 100)), (1, LEAF_DARK)])
    im.paste(grad, (0, 0), tl)
    out = np.asarray(im.resize((w, h), Image.LANCZOS), dtype=np.float64)
    # Fade into the exact background over the outermost pixels, so no edge shows on the title.
    yy, xx = np.mgrid[0:h, 0:w]
    edge = np.minimum.reduce([xx, w - 1 - xx, yy, h - 1 - yy])
    k = np.clip(edge / 6.0, 0, 1)[..., None]
    return no_pure_black(to_img(back * (1 - k) + out * k))


def selection_back():
    """The selection screen's background: soft sky over a meadow, quiet where the panels go."""
    S = 2
    w, h = 640 * S, 480 * S
    im = vgradient(w, h, [(0, (176, 218, 240)), (0.5, (220, 238, 240)), (0.62, (206, 232, 200)), (1, (150, 204, 130))])
    lay = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    d = ImageDraw.Draw(lay)
    for cx, cy, r in [(60, 40, 26), (100, 30, 30), (140, 44, 22), (330, 22, 18), (356, 16, 22), (30, 300, 14), (52, 294, 18)]:
        d.ellipse([(cx - r * 1.6) * S, (cy - r * 0.8) * S, (cx + r * 1.6) * S, (cy + r * 0.6) * S], fill=(255, 255, 255, 220))
    lay = lay.convert("RGBa").filter(ImageFilter.GaussianBlur(3 * S)).convert("RGBA")
    im.paste(lay, (0, 0), lay)
    d = ImageDraw.Draw(im)
    xs = np.arange(w) / S
    for base, amp, per, col in [(318, 16, 210, (176, 216, 160)), (340, 12, 150, (150, 204, 132))]:
        ys = base - amp * np.sin(xs / per * 2 * np.pi)
        d.polygon([(x * S, y * S) for x, y in zip(xs[::4], ys[::4])] + [(w, h), (0, h)], fill=col)
    meadow = vgradient(w, h, [(0, (136, 196, 116)), (1, (96, 166, 84))])
    mask = Image.new("L", (w, h), 0)
    ys = 372 - 8 * np.sin(xs / 260 * 2 * np.pi + 1)
    ImageDraw.Draw(mask).polygon([(x * S, y * S) for x, y in zip(xs[::4], ys[::4])] + [(w, h), (0, h)], fill=255)
    im.paste(meadow, (0, 0), mask)
    d = ImageDraw.Draw(im)
    g = rng(300)
    # Clovers and daisies, more of them where no panel covers the meadow.
    for k in range(170):
        x, y = g.uniform(0, 640), g.uniform(380, 478)
        r = 2 + (y - 370) / 24
        if k % 4 == 0:
            d.ellipse([(x - r) * S, (y - r) * S, (x + r) * S, (y + r) * S], fill=(252, 252, 244))
            d.ellipse([(x - r * 0.4) * S, (y - r * 0.4) * S, (x + r * 0.4) * S, (y + r * 0.4) * S], fill=(246, 206, 70))
        else:
            for j in range(3):
                a = j * 2 * math.pi / 3 - math.pi / 2
                d.ellipse([(x + r * 0.7 * math.cos(a) - r * 0.62) * S, (y + r * 0.7 * math.sin(a) - r * 0.62) * S,
                           (x + r * 0.7 * math.cos(a) + r * 0.62) * S, (y + r * 0.7 * math.sin(a) + r * 0.62) * S], fill=(64, 136, 66))
    # One lucky four-leaf clover in the corner below the OK button, each leaf outlined on its own.
    stem = Image.new("L", (w, h), 0)
    ImageDraw.Draw(stem).line([(40 * S, 440 * S), (45 * S, 460 * S), (53 * S, 472 * S)], fill=255, width=3 * S)
    parts = [stem]
    for k in range(4):
        m = Image.new("L", (w, h), 0)
        clover_shape(ImageDraw.Draw(m), S, 40, 440, 11, 8.5, leaves=[k])
        parts.append(m)
    fill = vgradient(w, h, [(0.85, LEAF_LIGHT), (0.98, LEAF)])
    for m in parts:  # outline then fill, leaf by leaf, so each leaf's rim shows over the one before
        im.paste(LEAF_DARK, (0, 0), m.filter(ImageFilter.MaxFilter(5)))
        im.paste(fill, (0, 0), m.filter(ImageFilter.MinFilter(3)))
    return no_pure_black(im.resize((640, 480), Image.LANCZOS))


# ---------------------------------------------------------------- icons
def icon(n):
    """The game icon at n x n: the logo's board of tiles, at most 16 colours, transparent corners."""
    tile, bevel = n // 4, 1
    rgb = tiles_with_clover(n, tile, bevel)
    img = to_img(rgb)
    pal = img.quantize(colors=15, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    # Index 15 is the transparent corner colour.
    p = np.asarray(pal).copy()
    r = 1 if n <= 16 else 2
    for y in range(n):
        for x in range(n):
            cx = r - 0.5 if x < r else (n - r - 0.5 if x >= n - r else None)
            cy = r - 0.5 if y < r else (n - r - 0.5 if y >= n - r else None)
            if cx is not None and cy is not None and math.hypot(x - cx, y - cy) > r - 0.2:
                p[y, x] = 15
    palette = pal.getpalette()[:45] + [0, 0, 0]
    out = Image.fromarray(p.astype(np.uint8), "P")
    out.putpalette(palette)
    return out


def menu_icon(n):
    """The desktop menu's icon at n x n: the same board in full colour, drawn at four times the size
    and scaled down, with soft rounded corners on a transparent ground."""
    S = 4
    big = n * S
    rgb = tiles_with_clover(big, big // 4, max(1, big // 64))
    im = to_img(rgb).resize((n, n), Image.LANCZOS).convert("RGBA")
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, big - 1, big - 1], big // 12, fill=255)
    im.putalpha(mask.resize((n, n), Image.BOX))
    return im


def main():
    os.makedirs(os.path.join(DAT, "system"), exist_ok=True)
    col = title_column()
    images = {
        "back.dat": selection_back(),
        "clover1.dat": panel_cap(bottom=False),
        "clover2.dat": panel_cap(bottom=True),
        "clover3.dat": panel_strip(),
        "btm.dat": btm(),
        "clover2_2.dat": clover2_2(),
        "bg.dat": col,
        "logo.dat": logo(col),
        "back_b.dat": arrow(8, 40, left=True),
        "next.dat": arrow(8, 40, left=False),
    }
    for name, im in images.items():
        print(save_system(im, name))
    for n in (16, 32):
        path = os.path.join(ROOT, "res", f"icon{n}.png")
        icon(n).save(path, "PNG", optimize=True, transparency=15)
        print(path)
    for n in (48, 64, 128, 256):
        path = os.path.join(ROOT, "res", f"icon{n}.png")
        menu_icon(n).save(path, "PNG", optimize=True)
        print(path)


if __name__ == "__main__":
    main()
