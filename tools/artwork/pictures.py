#!/usr/bin/python3
# pictures.py — draws the game's own pictures into dat/img: landscapes, a clock, a map, patterns and more.
"""Each picture is 640 x 480 and gives every one of its 4 x 4 tiles (160 x 120) something of its own,
so that a player can tell the tiles apart by eye. Drawn at twice the size and scaled down for smooth edges."""
import math
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, __import__("os").path.dirname(__file__))
from art import *  # noqa: E402,F401,F403

S = 2                      # supersampling factor
W, H = 640 * S, 480 * S    # drawing size


def P(*v):
    """Scales picture coordinates to the drawing size."""
    return tuple(int(round(x * S)) for x in v) if len(v) > 1 else int(round(v[0] * S))


# ---------------------------------------------------------------- numbers (the classic fifteen)
def numbers():
    im = vgradient(W, H, [(0, (120, 86, 54)), (1, (92, 62, 38))])
    d = ImageDraw.Draw(im)
    g = rng(15)
    # Wood grain across the frame behind the tiles.
    for i in range(160):
        y = g.uniform(0, H)
        c = int(g.uniform(-14, 14))
        d.line([(0, y), (W, y + g.uniform(-30, 30))], fill=(104 + c, 72 + c, 44 + c), width=int(g.uniform(1, 4)))
    fnt = font(FONT_SANS_BOLD, 76 * S)
    small = font(FONT_SANS_BOLD, 13 * S)
    tones = [(238, 244, 222), (214, 236, 200)]
    for t in range(16):
        col, row = t % 4, t // 4
        x0, y0 = col * 160, row * 120
        if t == 0:
            # The empty slot: a recessed felt pocket.
            d.rounded_rectangle([P(x0 + 6), P(y0 + 6), P(x0 + 154), P(y0 + 114)], P(12), fill=(38, 62, 44))
            d.rounded_rectangle([P(x0 + 10), P(y0 + 10), P(x0 + 150), P(y0 + 110)], P(10), fill=(52, 84, 58))
            for k in range(0, 140, 10):  # felt texture
                d.line([P(x0 + 12 + k), P(y0 + 12), P(x0 + 12 + k - 40), P(y0 + 108)], fill=(56, 90, 62), width=P(2))
            d.text(P(x0 + 80, y0 + 60), "Tilora", font=font(FONT_SERIF_BOLD, 20 * S), fill=(90, 130, 96), anchor="mm")
            continue
        base = tones[(col + row) % 2]
        shade = tuple(int(c * 0.72) for c in base)
        light = tuple(min(255, int(c * 1.04) + 8) for c in base)
        d.rounded_rectangle([P(x0 + 8), P(y0 + 10), P(x0 + 156), P(y0 + 118)], P(14), fill=(60, 40, 24))  # shadow
        d.rounded_rectangle([P(x0 + 5), P(y0 + 5), P(x0 + 153), P(y0 + 113)], P(14), fill=shade)
        d.rounded_rectangle([P(x0 + 5), P(y0 + 5), P(x0 + 149), P(y0 + 108)], P(13), fill=light)
        d.rounded_rectangle([P(x0 + 10), P(y0 + 10), P(x0 + 148), P(y0 + 106)], P(10), fill=base)
        hue = [(46, 120, 70), (38, 98, 140), (160, 70, 60), (120, 80, 150)][(t - 1) % 4]
        d.text(P(x0 + 82, y0 + 62), str(t), font=fnt, fill=(255, 255, 255), anchor="mm")
        d.text(P(x0 + 79, y0 + 58), str(t), font=fnt, fill=hue, anchor="mm")
        # A small row/column mark in the corner, as on old wooden puzzles.
        d.text(P(x0 + 18, y0 + 16), "ABCD"[row] + str(col + 1), font=small, fill=shade, anchor="lt")
    return shrink(im)


# ---------------------------------------------------------------- clock
def clock():
    im = vgradient(W, H, [(0, (36, 78, 84)), (1, (22, 52, 60))])
    d = ImageDraw.Draw(im)
    # Damask-like dotted wallpaper.
    for y in range(0, 480, 30):
        for x in range(0, 640, 30):
            ox = 15 if (y // 30) % 2 else 0
            cx, cy = x + ox, y + 15
            d.ellipse([P(cx - 3), P(cy - 3), P(cx + 3), P(cy + 3)], fill=(48, 96, 100))
            d.line([P(cx - 8), P(cy), P(cx + 8), P(cy)], fill=(44, 88, 94), width=P(1))
    cx, cy, R = 320, 240, 222
    # Corner ornaments, one of a kind each.
    # Top left: a sun.
    for k in range(12):
        a = k * math.pi / 6
        d.polygon([P(70 + 52 * math.cos(a), 62 + 52 * math.sin(a)), P(70 + 24 * math.cos(a + 0.25), 62 + 24 * math.sin(a + 0.25)),
                   P(70 + 24 * math.cos(a - 0.25), 62 + 24 * math.sin(a - 0.25))], fill=(250, 196, 70))
    d.ellipse([P(44), P(36), P(96), P(88)], fill=(252, 214, 90), outline=(214, 150, 40), width=P(3))
    d.text(P(70, 62), "AM", font=font(FONT_SANS_BOLD, 16 * S), fill=(150, 90, 20), anchor="mm")
    # Top right: moon and stars.
    moon = Image.new("L", (W, H), 0)
    md = ImageDraw.Draw(moon)
    md.ellipse([P(540), P(30), P(604), P(94)], fill=255)
    md.ellipse([P(558), P(22), P(618), P(82)], fill=0)
    im.paste((236, 236, 214), (0, 0), moon)
    for sx, sy, r in [(600, 104, 5), (516, 40, 4), (620, 20, 3), (616, 128, 3), (520, 100, 3)]:
        d.polygon([P(sx, sy - r * 2), P(sx + r * 0.6, sy - r * 0.6), P(sx + r * 2, sy), P(sx + r * 0.6, sy + r * 0.6),
                   P(sx, sy + r * 2), P(sx - r * 0.6, sy + r * 0.6), P(sx - r * 2, sy), P(sx - r * 0.6, sy - r * 0.6)], fill=(250, 240, 170))
    d.text(P(566, 110), "PM", font=font(FONT_SANS_BOLD, 14 * S), fill=(236, 236, 214), anchor="mm")
    # Bottom left: an hourglass.
    hx, hy = 62, 410
    d.rectangle([P(hx - 30), P(hy - 52), P(hx + 30), P(hy - 44)], fill=(150, 100, 50))
    d.rectangle([P(hx - 30), P(hy + 44), P(hx + 30), P(hy + 52)], fill=(150, 100, 50))
    d.polygon([P(hx - 22, hy - 44), P(hx + 22, hy - 44), P(hx + 3, hy), P(hx + 22, hy + 44), P(hx - 22, hy + 44), P(hx - 3, hy)],
              fill=(200, 230, 236), outline=(120, 160, 170))
    d.polygon([P(hx - 12, hy - 30), P(hx + 12, hy - 30), P(hx + 2, hy - 3), P(hx - 2, hy - 3)], fill=(230, 190, 110))
    d.polygon([P(hx, hy + 20), P(hx + 20, hy + 43), P(hx - 20, hy + 43)], fill=(230, 190, 110))
    d.line([P(hx, hy), P(hx, hy + 30)], fill=(230, 190, 110), width=P(2))
    # Bottom right: a bell.
    bx, by = 582, 404
    d.polygon([P(bx - 40, by + 36), P(bx - 30, by + 24), P(bx - 26, by - 14), P(bx - 14, by - 34), P(bx + 14, by - 34),
               P(bx + 26, by - 14), P(bx + 30, by + 24), P(bx + 40, by + 36)], fill=(222, 176, 64), outline=(160, 118, 30))
    d.ellipse([P(bx - 8), P(by + 32), P(bx + 8), P(by + 48)], fill=(160, 118, 30))
    d.ellipse([P(bx - 6), P(by - 46), P(bx + 6), P(by - 32)], outline=(160, 118, 30), width=P(3))
    for k in (1, 2):  # the ring of the bell
        d.arc([P(bx - 40 - 14 * k), P(by - 30 - 10 * k), P(bx + 40 + 14 * k), P(by + 30 + 10 * k)], 150, 210, fill=(236, 236, 214), width=P(2))
        d.arc([P(bx - 40 - 14 * k), P(by - 30 - 10 * k), P(bx + 40 + 14 * k), P(by + 30 + 10 * k)], -30, 30, fill=(236, 236, 214), width=P(2))
    # The case: brass rim with a wooden ring.
    d.ellipse([P(cx - R - 4), P(cy - R + 6), P(cx + R + 4), P(cy + R + 14)], fill=(14, 30, 34))  # shadow
    d.ellipse([P(cx - R), P(cy - R), P(cx + R), P(cy + R)], fill=(176, 128, 58))
    d.ellipse([P(cx - R + 6), P(cy - R + 6), P(cx + R - 6), P(cy + R - 6)], fill=(122, 74, 38))
    d.ellipse([P(cx - R + 18), P(cy - R + 18), P(cx + R - 18), P(cy + R - 18)], fill=(212, 168, 84))
    r = R - 24
    face = vgradient(P(2 * r), P(2 * r), [(0, (252, 248, 232)), (1, (236, 226, 198))])
    mask = Image.new("L", face.size, 0)
    ImageDraw.Draw(mask).ellipse([0, 0, face.size[0] - 1, face.size[1] - 1], fill=255)
    im.paste(face, (P(cx - r), P(cy - r)), mask)
    # Minute ticks, and a ring of minute numbers.
    for m in range(60):
        a = m * math.pi / 30 - math.pi / 2
        r0 = r - (20 if m % 5 == 0 else 10)
        d.line([P(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), P(cx + (r - 4) * math.cos(a), cy + (r - 4) * math.sin(a))],
               fill=(60, 50, 40), width=P(4 if m % 5 == 0 else 1.5))
    roman = ["XII", "I", "II", "III", "IIII", "V", "VI", "VII", "VIII", "IX", "X", "XI"]
    fr = font(FONT_SERIF_BOLD, 30 * S)
    fm = font(FONT_SANS, 10 * S)
    for h in range(12):
        a = h * math.pi / 6 - math.pi / 2
        d.text(P(cx + (r - 46) * math.cos(a), cy + (r - 46) * math.sin(a)), roman[h], font=fr, fill=(40, 36, 60), anchor="mm")
        mm = (h * 5) if h else 60
        d.text(P(cx + (r + 11) * math.cos(a), cy + (r + 11) * math.sin(a)), str(mm), font=fm, fill=(70, 40, 20), anchor="mm")
    # Small dials: a moon window above, seconds below.
    d.chord([P(cx - 44), P(cy - 120), P(cx + 44), P(cy - 32)], 180, 360, fill=(40, 60, 120), outline=(160, 120, 60), width=P(2))
    d.ellipse([P(cx - 18), P(cy - 102), P(cx + 2), P(cy - 82)], fill=(246, 230, 150))
    for sx, sy in [(cx + 16, cy - 96), (cx + 28, cy - 84), (cx - 30, cy - 84), (cx + 6, cy - 106)]:
        d.ellipse([P(sx - 2), P(sy - 2), P(sx + 2), P(sy + 2)], fill=(255, 255, 230))
    d.ellipse([P(cx - 40), P(cy + 50), P(cx + 40), P(cy + 130)], fill=(244, 236, 214), outline=(160, 120, 60), width=P(2))
    for s in range(12):
        a = s * math.pi / 6 - math.pi / 2
        d.line([P(cx + 30 * math.cos(a), cy + 90 + 30 * math.sin(a)), P(cx + 36 * math.cos(a), cy + 90 + 36 * math.sin(a))],
               fill=(80, 60, 50), width=P(1.5))
    d.line([P(cx, cy + 90), P(cx + 26 * math.cos(-0.6), cy + 90 + 26 * math.sin(-0.6))], fill=(190, 40, 40), width=P(2))
    d.text(P(cx, cy + 112), "SEC", font=font(FONT_SANS, 8 * S), fill=(80, 60, 50), anchor="mm")
    d.text(P(cx, cy + 32), "TILORA", font=font(FONT_SERIF_BOLD, 13 * S), fill=(90, 60, 30), anchor="mm")
    # Hands at ten past ten, with shadows.
    def hand(angle, length, width, colour, off=0):
        a = angle - math.pi / 2
        tip = (cx + off + length * math.cos(a), cy + off + length * math.sin(a))
        back = (cx + off - 24 * math.cos(a), cy + off - 24 * math.sin(a))
        n = (-math.sin(a) * width, math.cos(a) * width)
        d.polygon([P(*back), P(cx + off + n[0], cy + off + n[1]), P(*tip), P(cx + off - n[0], cy + off - n[1])], fill=colour)
    for off, c in [(4, (180, 170, 150)), (0, None)]:
        hand(math.radians(305), r - 96, 9, c or (30, 30, 50), off)
        hand(math.radians(60), r - 38, 6, c or (30, 30, 50), off)
    d.ellipse([P(cx - 10), P(cy - 10), P(cx + 10), P(cy + 10)], fill=(176, 128, 58), outline=(30, 30, 50), width=P(2))
    return shrink(im)


# ---------------------------------------------------------------- patchwork quilt
def patchwork():
    im = Image.new("RGB", (W, H), (240, 234, 220))
    d = ImageDraw.Draw(im)
    g = rng(7)
    for t in range(16):
        col, row = t % 4, t // 4
        # Each patch is drawn on its own cloth so no pattern runs into its neighbours.
        patch = Image.new("RGB", (P(160), P(120)))
        d = ImageDraw.Draw(patch)
        x0, y0 = 0, 0
        # Hue runs along the columns, lightness down the rows, so neighbours follow each other.
        hue = (col * 0.22 + row * 0.06 + 0.02) % 1.0
        from colorsys import hls_to_rgb
        def c(l, s=0.55, dh=0.0):
            r_, g_, b_ = hls_to_rgb((hue + dh) % 1, l, s)
            return (int(r_ * 255), int(g_ * 255), int(b_ * 255))
        bg, fg, ac = c(0.82 - row * 0.07), c(0.45 - row * 0.04, 0.6), c(0.62, 0.7, 0.5)
        x1, y1 = x0 + 160, y0 + 120
        d.rectangle([P(x0), P(y0), P(x1), P(y1)], fill=bg)
        cxm, cym = x0 + 80, y0 + 60
        kind = t
        if kind == 0:    # stripes
            for k in range(-120, 160, 20):
                d.polygon([P(x0 + k, y0), P(x0 + k + 10, y0), P(x0 + k + 130, y1), P(x0 + k + 120, y1)], fill=fg)
        elif kind == 1:  # polka dots
            for yy in range(y0 + 10, y1, 24):
                for xx in range(x0 + 10 + (12 if (yy - y0) // 24 % 2 else 0), x1, 24):
                    d.ellipse([P(xx - 6), P(yy - 6), P(xx + 6), P(yy + 6)], fill=fg)
        elif kind == 2:  # checks
            for yy in range(y0, y1, 20):
                for xx in range(x0, x1, 20):
                    if ((xx - x0) // 20 + (yy - y0) // 20) % 2:
                        d.rectangle([P(xx), P(yy), P(xx + 20), P(yy + 20)], fill=fg)
        elif kind == 3:  # zigzag
            for yy in range(y0 + 8, y1, 22):
                pts = [P(x0 + i * 16, yy + (10 if i % 2 else 0)) for i in range(11)]
                d.line(pts, fill=fg, width=P(5), joint="curve")
        elif kind == 4:  # waves
            for yy in range(y0 + 10, y1 + 10, 18):
                pts = [P(x, yy + 6 * math.sin((x - x0) / 12)) for x in range(x0, x1 + 1, 2)]
                d.line(pts, fill=fg, width=P(4))
        elif kind == 5:  # stars
            for yy in range(y0 + 20, y1, 40):
                for xx in range(x0 + 20 + (20 if (yy - y0) // 40 % 2 else 0), x1, 40):
                    pts = []
                    for k in range(10):
                        rr = 13 if k % 2 == 0 else 5.5
                        a = k * math.pi / 5 - math.pi / 2
                        pts.append(P(xx + rr * math.cos(a), yy + rr * math.sin(a)))
                    d.polygon(pts, fill=fg)
        elif kind == 6:  # hearts
            for yy in range(y0 + 18, y1, 36):
                for xx in range(x0 + 20 + (18 if (yy - y0) // 36 % 2 else 0), x1, 36):
                    d.ellipse([P(xx - 9), P(yy - 7), P(xx + 1), P(yy + 3)], fill=fg)
                    d.ellipse([P(xx - 1), P(yy - 7), P(xx + 9), P(yy + 3)], fill=fg)
                    d.polygon([P(xx - 9, yy - 1), P(xx + 9, yy - 1), P(xx, yy + 11)], fill=fg)
        elif kind == 7:  # argyle
            for yy in range(y0 - 30, y1 + 30, 60):
                for xx in range(x0, x1 + 40, 40):
                    oy = 30 if (xx - x0) // 40 % 2 else 0
                    d.polygon([P(xx, yy + oy - 30), P(xx + 20, yy + oy), P(xx, yy + oy + 30), P(xx - 20, yy + oy)],
                              fill=fg if (xx // 40) % 2 else ac)
            for k in range(-160, 160, 40):
                d.line([P(x0 + k, y0), P(x0 + k + 120 * 20 / 30, y1)], fill=bg, width=P(1))
        elif kind == 8:  # plaid
            for k in range(0, 160, 40):
                d.rectangle([P(x0 + k + 8), P(y0), P(x0 + k + 22), P(y1)], fill=fg)
            for k in range(0, 120, 40):
                d.rectangle([P(x0), P(y0 + k + 8), P(x1), P(y0 + k + 22)], fill=ac)
            for k in range(0, 160, 40):
                d.line([P(x0 + k + 30), P(y0), P(x0 + k + 30), P(y1)], fill=(255, 255, 255), width=P(2))
        elif kind == 9:  # fish scales
            for yy in range(y0 - 10, y1 + 10, 14):
                for xx in range(x0 - 10 + (10 if (yy - y0) // 14 % 2 else 0), x1 + 20, 20):
                    d.ellipse([P(xx - 10), P(yy - 10), P(xx + 10), P(yy + 10)], fill=bg, outline=fg, width=P(2))
        elif kind == 10:  # triangles
            for yy in range(y0, y1, 24):
                for xx in range(x0, x1, 24):
                    d.polygon([P(xx, yy + 24), P(xx + 12, yy + 2), P(xx + 24, yy + 24)], fill=fg if ((xx - x0) // 24) % 2 else ac)
        elif kind == 11:  # concentric rings
            for rr in range(100, 0, -12):
                d.ellipse([P(cxm - rr), P(cym - rr), P(cxm + rr), P(cym + rr)], fill=fg if (rr // 12) % 2 else bg)
        elif kind == 12:  # honeycomb
            for j, yy in enumerate(range(y0, y1 + 20, 18)):
                for xx in range(x0 - 20 + (10 if j % 2 else 0), x1 + 20, 21):
                    d.regular_polygon((P(xx), P(yy), P(10)), 6, rotation=30, fill=fg if (j + xx // 21) % 3 else ac, outline=bg)
        elif kind == 13:  # flowers
            for yy in range(y0 + 22, y1, 40):
                for xx in range(x0 + 22 + (20 if (yy - y0) // 40 % 2 else 0), x1, 40):
                    for k in range(5):
                        a = k * 2 * math.pi / 5
                        d.ellipse([P(xx + 8 * math.cos(a) - 6), P(yy + 8 * math.sin(a) - 6), P(xx + 8 * math.cos(a) + 6), P(yy + 8 * math.sin(a) + 6)], fill=fg)
                    d.ellipse([P(xx - 4), P(yy - 4), P(xx + 4), P(yy + 4)], fill=(250, 220, 90))
        elif kind == 14:  # crosses
            for yy in range(y0 + 15, y1, 30):
                for xx in range(x0 + 15, x1, 30):
                    d.rectangle([P(xx - 10), P(yy - 3), P(xx + 10), P(yy + 3)], fill=fg)
                    d.rectangle([P(xx - 3), P(yy - 10), P(xx + 3), P(yy + 10)], fill=ac)
        else:            # spiral
            pts = []
            for k in range(900):
                a = k * 0.05
                rr = 2 + a * 4.6
                if rr > 95:
                    break
                pts.append(P(cxm + rr * math.cos(a), cym + rr * math.sin(a)))
            d.line(pts, fill=fg, width=P(6))
        d.rectangle([P(x0), P(y0), P(x1), P(y1)], outline=(250, 248, 240), width=P(3))
        im.paste(patch, (P(col * 160), P(row * 120)))
    for k in range(1, 4):
        for y in range(0, 480, 10):
            d.line([P(k * 160 - 4), P(y), P(k * 160 - 4), P(y + 5)], fill=(90, 70, 60), width=P(1))
            d.line([P(k * 160 + 4), P(y + 5), P(k * 160 + 4), P(y + 10)], fill=(90, 70, 60), width=P(1))
    for k in range(1, 4):
        for x in range(0, 640, 10):
            d.line([P(x), P(k * 120 - 4), P(x + 5), P(k * 120 - 4)], fill=(90, 70, 60), width=P(1))
            d.line([P(x + 5), P(k * 120 + 4), P(x + 10), P(k * 120 + 4)], fill=(90, 70, 60), width=P(1))
    # An appliqué four-leaf clover over the middle patches ties the quilt together.
    shade = vgradient(W, H, [(0, (126, 200, 112)), (1, (58, 128, 68))])
    leaves = []
    for k in range(4):
        m = Image.new("L", (W, H), 0)
        md = ImageDraw.Draw(m)
        a = k * math.pi / 2 + math.pi / 4
        for s_ in (-1, 1):  # a heart: two lobes and a point at the centre
            b = a + s_ * 0.42
            ax_, ay_ = 320 + 74 * math.cos(b), 240 + 74 * math.sin(b)
            md.ellipse([P(ax_ - 38), P(ay_ - 38), P(ax_ + 38), P(ay_ + 38)], fill=255)
            md.polygon([P(320 + 6 * math.cos(a), 240 + 6 * math.sin(a)), P(ax_ + 38 * math.cos(b + s_ * 1.5), ay_ + 38 * math.sin(b + s_ * 1.5)),
                        P(ax_, ay_)], fill=255)
        l1 = (320 + 74 * math.cos(a - 0.42), 240 + 74 * math.sin(a - 0.42))
        l2 = (320 + 74 * math.cos(a + 0.42), 240 + 74 * math.sin(a + 0.42))
        md.polygon([P(320 + 8 * math.cos(a), 240 + 8 * math.sin(a)), P(*l1), P(*l2)], fill=255)
        leaves.append(m)
    stem = Image.new("L", (W, H), 0)
    ImageDraw.Draw(stem).line([P(320, 250), P(340, 320), P(372, 364)], fill=255, width=P(12), joint="curve")
    border = P(5) | 1
    for m in leaves + [stem]:
        im.paste((250, 250, 244), (0, 0), m.filter(ImageFilter.MaxFilter(border)))
    for m in leaves + [stem]:
        im.paste(shade, (0, 0), m.filter(ImageFilter.MinFilter(P(2) | 1)))
    d = ImageDraw.Draw(im)
    d.ellipse([P(308), P(228), P(332), P(252)], fill=(92, 164, 90))
    for k in range(4):  # a vein down each leaf
        a = k * math.pi / 2 + math.pi / 4
        d.line([P(320 + 14 * math.cos(a), 240 + 14 * math.sin(a)), P(320 + 96 * math.cos(a), 240 + 96 * math.sin(a))],
               fill=(190, 230, 176), width=P(2))
    return shrink(im)



# ---------------------------------------------------------------- shared scenery
def cloud(d, x, y, w, colour=(255, 255, 255, 235), seed=0):
    """A puffy cloud of overlapping ellipses, drawn onto an RGBA layer's drawer."""
    g = rng(seed)
    n = max(4, int(w / 18))
    for i in range(n):
        t = i / (n - 1)
        cx = x - w / 2 + t * w
        r = (0.35 + 0.65 * math.sin(t * math.pi)) * w * 0.22 * g.uniform(0.8, 1.2)
        d.ellipse([P(cx - r * 1.3), P(y - r), P(cx + r * 1.3), P(y + r * 0.7)], fill=colour)
    d.rounded_rectangle([P(x - w / 2), P(y - w * 0.05), P(x + w / 2), P(y + w * 0.12)], P(w * 0.08), fill=colour)


def paste_layer(im, lay, blur=0):
    if blur:
        # Blur with premultiplied alpha, so that soft edges keep their own colour instead of greying.
        lay = lay.convert("RGBa").filter(ImageFilter.GaussianBlur(P(blur))).convert("RGBA")
    im.paste(lay, (0, 0), lay)


def pine(d, x, base, h, colour, trunk=(80, 56, 40)):
    w = h * 0.42
    d.rectangle([P(x - h * 0.04), P(base - h * 0.18), P(x + h * 0.04), P(base)], fill=trunk)
    for k in range(4):
        top = base - h + k * h * 0.2
        bot = base - h * 0.12 - (3 - k) * h * 0.16
        ww = w * (0.45 + k * 0.2)
        d.polygon([P(x, top), P(x + ww, bot), P(x - ww, bot)], fill=colour)


def ridge(width, base, peaks, rough, seed):
    """A mountain outline: y for every x (drawing pixels), from (x, height) peaks plus noise."""
    xs = np.arange(width) / S
    y = np.full(width, float(base))
    for px, ph, spread in peaks:
        y = np.minimum(y, base - ph + np.abs(xs - px) * ph / spread)
    return (y + noise_1d(width, 6, seed, 5) * rough) * S


def fill_under(im, ys, colour_img, feather=1.0, bottom=None):
    """Paints colour_img over every pixel below the outline ys (and above `bottom`, when given)."""
    h = im.size[1]
    yy = np.arange(h)[:, None]
    mask = np.clip((yy - ys[None, :]) / (feather * S) + 0.5, 0, 1)
    if bottom is not None:
        mask = mask * (yy < P(bottom))
    return blend(im, colour_img, mask), mask


def reflect(im, top, bottom, tint, mix, seed, ripple=3.0):
    """Mirrors the scene above the waterline `top` into rows top..bottom, with ripples and a water tint."""
    a = np.asarray(im, dtype=np.float64).copy()
    g = rng(seed)
    t0, b0 = P(top), P(bottom)
    phase = g.uniform(0, 6.28)
    for y in range(t0, b0):
        src = t0 - (y - t0) - 1
        if src < 0:
            src = 0
        k = (y - t0) / max(1, b0 - t0)
        shift = int(round(math.sin(y * 0.21 / S + phase) * ripple * S * (0.4 + k)))
        row = np.roll(a[src], shift, axis=0)
        m = mix + (1 - mix) * 0.35 * k
        a[y] = row * (1 - m) + np.array(tint) * m
    return to_img(a)


def bird(d, x, y, s, colour):
    d.line([P(x - s, y - s * 0.4), P(x - s * 0.4, y - s * 0.5), P(x, y)], fill=colour, width=P(max(1, s / 5)), joint="curve")
    d.line([P(x, y), P(x + s * 0.4, y - s * 0.5), P(x + s, y - s * 0.4)], fill=colour, width=P(max(1, s / 5)), joint="curve")


# ---------------------------------------------------------------- mountain lake
def mountain_lake():
    im = vgradient(W, H, [(0, (84, 136, 206)), (0.5, (182, 212, 238)), (1, (200, 222, 240))])
    im.paste(glow((W, H), P(540, 70), P(140), (255, 246, 210), 0.9), (0, 0), glow((W, H), P(540, 70), P(140), (255, 246, 210), 0.9))
    lay, d = layer((W, H))
    d.ellipse([P(522), P(52), P(558), P(88)], fill=(255, 250, 228, 255))
    paste_layer(im, lay)
    lay, d = layer((W, H))
    for i, (x, y, w) in enumerate([(90, 56, 150), (318, 34, 110), (230, 112, 70), (400, 98, 60), (620, 150, 80)]):
        cloud(d, x, y, w, seed=i)
    paste_layer(im, lay, blur=2)
    # Far range with snow, lit from the right.
    ys = ridge(W, 250, [(110, 160, 130), (290, 118, 110), (462, 190, 120), (612, 120, 90)], 8, 3)
    rock = vgradient(W, H, [(0, (150, 156, 196)), (0.5, (120, 128, 170)), (1, (96, 110, 150))])
    tex = smooth_noise(W, H, 30, 5, 4)
    rock = to_img(np.asarray(rock, dtype=np.float64) * (0.88 + 0.24 * tex[..., None]))
    im, mask = fill_under(im, ys, rock)
    yy = np.arange(H)[:, None]
    snow_line = P(150) + (smooth_noise(W, H, 20, 6, 3) - 0.5) * P(50)
    snow = mask * np.clip((snow_line - yy) / P(4), 0, 1) * np.clip((tex - 0.12) * 6, 0, 1)
    im = blend(im, (246, 248, 255), snow)
    # Shadowed east faces: darken right of each peak.
    sh, sd = layer((W, H))
    for px, ph, sp in [(110, 160, 130), (290, 118, 110), (462, 190, 120), (612, 120, 90)]:
        sd.polygon([P(px, 250 - ph), P(px + sp * 0.55, 252), P(px + 8, 252)], fill=(40, 50, 100, 70))
    paste_layer(im, sh, blur=3)
    im = blend(im, im, mask)  # keep the shadows inside the range
    # Forested hills.
    ys2 = ridge(W, 312, [(40, 60, 160), (250, 52, 150), (430, 70, 170), (640, 46, 120)], 5, 8)
    hills = vgradient(W, H, [(0, (70, 120, 104)), (1, (40, 86, 70))])
    im, _ = fill_under(im, ys2, hills)
    d = ImageDraw.Draw(im)
    g = rng(11)
    for x in np.arange(0, 640, 7):
        top = ys2[min(W - 1, P(x))] / S
        h = g.uniform(16, 30)
        pine(d, x + g.uniform(-2, 2), top + h * 0.7, h, (34 + int(g.uniform(0, 20)), 74 + int(g.uniform(0, 24)), 56), trunk=(40, 60, 44))
    # The lake mirrors it all.
    im = reflect(im, 312, 480, (70, 120, 150), 0.38, 4)
    d = ImageDraw.Draw(im)
    for k in range(40):  # glints on the water
        x, y = g.uniform(0, 640), g.uniform(318, 420)
        d.line([P(x), P(y), P(x + g.uniform(8, 26)), P(y)], fill=(220, 234, 246), width=P(1))
    # A rowing boat and its wake.
    d.arc([P(200), P(352), P(300), P(372)], 0, 180, fill=(190, 220, 236), width=P(1))
    d.polygon([P(214, 350), P(286, 350), P(276, 362), P(224, 362)], fill=(176, 58, 44))
    d.line([P(214, 350), P(286, 350)], fill=(236, 220, 190), width=P(2))
    d.rectangle([P(246), P(334), P(256), P(350)], fill=(240, 200, 60))
    d.ellipse([P(245), P(325), P(257), P(337)], fill=(236, 196, 160))
    d.line([P(232, 344), P(272, 356)], fill=(120, 80, 40), width=P(2))
    # Ducks.
    for x, y in [(470, 338), (492, 344), (508, 336)]:
        d.ellipse([P(x - 7), P(y - 3), P(x + 7), P(y + 4)], fill=(120, 90, 60))
        d.ellipse([P(x + 3), P(y - 9), P(x + 9), P(y - 3)], fill=(40, 110, 60))
        d.polygon([P(x + 9, y - 6), P(x + 13, y - 5), P(x + 9, y - 4)], fill=(240, 170, 40))
    # Near shore, bottom left: grass, cabin, rocks.
    shore = np.full(W, float(P(480)))
    xs = np.arange(W) / S
    shore = np.minimum(shore, (392 + 0.0009 * (xs - 40) ** 2 + noise_1d(W, 8, 21) * 6) * S)
    grass = vgradient(W, H, [(0, (110, 170, 80)), (1, (70, 130, 56))])
    grass = to_img(np.asarray(grass, dtype=np.float64) * (0.85 + 0.3 * smooth_noise(W, H, 60, 22, 3)[..., None]))
    im, _ = fill_under(im, shore, grass)
    d = ImageDraw.Draw(im)
    # Cabin.
    d.rectangle([P(70), P(372), P(150), P(420)], fill=(130, 84, 50))
    for k in range(5):
        d.line([P(70), P(380 + k * 9), P(150), P(380 + k * 9)], fill=(100, 64, 38), width=P(2))
    d.polygon([P(60, 376), P(110, 338), P(160, 376)], fill=(180, 52, 42))
    d.rectangle([P(128), P(340), P(138), P(360)], fill=(90, 80, 80))
    d.rectangle([P(84), P(386), P(102), P(402)], fill=(250, 220, 120), outline=(70, 44, 30), width=P(2))
    d.rectangle([P(116), P(392), P(134), P(420)], fill=(80, 50, 30))
    sm, smd = layer((W, H))
    for k in range(6):
        smd.ellipse([P(134 + k * 7 - 5 - k), P(330 - k * 14 - 5 - k), P(134 + k * 7 + 5 + k), P(330 - k * 14 + 5 + k)], fill=(236, 236, 240, 150))
    paste_layer(im, sm, blur=2)
    d = ImageDraw.Draw(im)
    # Jetty reaching into the lake, bottom right.
    d.polygon([P(380, 480), P(470, 480), P(430, 372), P(404, 372)], fill=(150, 110, 70))
    for k in range(14):
        t = k / 13
        y = 372 + t * 108
        d.line([P(404 - t * 24), P(y), P(430 + t * 40), P(y)], fill=(110, 78, 48), width=P(1 + t * 2))
    for x, y, h in [(402, 372, 14), (432, 372, 14), (382, 440, 30), (468, 440, 30)]:
        d.rectangle([P(x - 2 - h / 10), P(y), P(x + 2 + h / 10), P(y + h)], fill=(90, 60, 36))
    # Rocks and flowers.
    for x, y, r in [(200, 430, 20), (232, 446, 14), (560, 470, 26), (300, 468, 12)]:
        d.ellipse([P(x - r), P(y - r * 0.7), P(x + r), P(y + r * 0.6)], fill=(130, 130, 126))
        d.ellipse([P(x - r * 0.7), P(y - r * 0.6), P(x + r * 0.2), P(y - r * 0.1)], fill=(170, 170, 164))
    for k in range(70):
        x = g.uniform(0, 300)
        y = g.uniform(max(400, 392 + 0.0009 * (x - 40) ** 2 + 8), 478)
        c = [(250, 240, 120), (250, 250, 250), (230, 120, 160), (170, 140, 230)][k % 4]
        d.ellipse([P(x - 2.5), P(y - 2.5), P(x + 2.5), P(y + 2.5)], fill=c)
    # Big pines at both edges.
    pine(d, 22, 480, 190, (30, 80, 50))
    pine(d, 612, 480, 230, (26, 72, 46))
    pine(d, 580, 480, 150, (36, 90, 56))
    for x, y in [(170, 70), (186, 78), (200, 66), (156, 80)]:
        bird(d, x, y, 6, (50, 60, 80))
    return shrink(im)


# ---------------------------------------------------------------- seaside
def seaside():
    im = vgradient(W, H, [(0, (70, 150, 220)), (0.42, (170, 214, 240))])
    lay, d = layer((W, H))
    for i, (x, y, w) in enumerate([(100, 70, 130), (300, 36, 90), (400, 132, 110), (250, 140, 60)]):
        cloud(d, x, y, w, seed=20 + i)
    paste_layer(im, lay, blur=2)
    hz = 200
    sea = vgradient(W, H, [(0, (30, 110, 170)), (hz / 480, (40, 120, 176)), (0.78, (60, 170, 190)), (1, (120, 210, 200))])
    mask = (np.arange(H)[:, None] >= P(hz)) * np.ones((1, W))
    im = blend(im, sea, mask)
    d = ImageDraw.Draw(im)
    g = rng(30)
    # Distant island with palms, left.
    d.chord([P(40), P(188), P(190), P(214)], 180, 360, fill=(70, 120, 80))
    for x in (90, 120):
        d.line([P(x), P(196), P(x + 4), P(172)], fill=(90, 70, 50), width=P(2))
        for a in range(0, 360, 60):
            d.line([P(x + 4), P(172), P(x + 4 + 10 * math.cos(math.radians(a))), P(172 + 5 * math.sin(math.radians(a)) + 3)], fill=(50, 110, 60), width=P(2))
    # Headland with lighthouse, right.
    d.polygon([P(470, 480), P(470, 300), P(500, 250), P(540, 230), P(600, 220), P(640, 226), P(640, 480)], fill=(120, 104, 90))
    d.polygon([P(500, 250), P(540, 230), P(600, 220), P(640, 226), P(640, 246), P(590, 240), P(520, 262)], fill=(100, 150, 80))
    for k in range(10):
        y = 270 + k * 20
        d.line([P(470 + g.uniform(0, 30)), P(y), P(640), P(y + g.uniform(-8, 8))], fill=(100, 88, 76), width=P(2))
    lx = 580
    d.polygon([P(lx - 18, 226), P(lx + 18, 226), P(lx + 11, 96), P(lx - 11, 96)], fill=(246, 246, 240))
    for k in range(3):
        y0 = 200 - k * 40
        d.polygon([P(lx - 16 + k * 2, y0), P(lx + 16 - k * 2, y0), P(lx + 15 - k * 2, y0 - 18), P(lx - 15 + k * 2, y0 - 18)], fill=(200, 50, 50))
    d.rectangle([P(lx - 14), P(80), P(lx + 14), P(96)], fill=(250, 230, 140), outline=(60, 60, 70), width=P(2))
    d.polygon([P(lx - 16, 80), P(lx, 64), P(lx + 16, 80)], fill=(60, 60, 70))
    beam, bd = layer((W, H))
    bd.polygon([P(lx, 88), P(lx - 170, 68), P(lx - 170, 104)], fill=(255, 250, 200, 80))
    paste_layer(im, beam, blur=2)
    d = ImageDraw.Draw(im)
    # Sailboats.
    for x, y, s, c in [(250, 236, 1.0, (250, 250, 250)), (380, 214, 0.6, (250, 200, 90)), (150, 300, 1.5, (240, 90, 80))]:
        d.polygon([P(x - 26 * s, y), P(x + 26 * s, y), P(x + 18 * s, y + 10 * s), P(x - 18 * s, y + 10 * s)], fill=(120, 70, 50))
        d.line([P(x), P(y), P(x), P(y - 56 * s)], fill=(80, 60, 50), width=P(max(1, 2 * s)))
        d.polygon([P(x + 2, y - 54 * s), P(x + 2, y - 6 * s), P(x + 30 * s, y - 6 * s)], fill=c)
        d.polygon([P(x - 2, y - 46 * s), P(x - 2, y - 6 * s), P(x - 22 * s, y - 6 * s)], fill=(250, 250, 250))
    # Waves: foam dashes, denser near the shore.
    for k in range(260):
        y = hz + 4 + (g.random() ** 0.7) * 200
        x = g.uniform(0, 640)
        l = 4 + (y - hz) / 12
        d.arc([P(x), P(y), P(x + l), P(y + l * 0.4)], 200, 340, fill=(220, 240, 246), width=P(1))
    # Beach and surf, bottom.
    beach = ridge(W, 420, [(0, 40, 300)], 5, 33)
    sand = vgradient(W, H, [(0, (236, 214, 160)), (1, (220, 190, 130))])
    im, bm = fill_under(im, beach, sand)
    d = ImageDraw.Draw(im)
    pts = [P(x, beach[P(x)] / S + 1) for x in range(0, 471, 4)]
    d.line(pts, fill=(250, 252, 250), width=P(4))
    # Umbrella, towel, bucket, shells, a starfish and a crab.
    d.line([P(110), P(410), P(116), P(468)], fill=(120, 90, 60), width=P(3))
    for i in range(6):
        d.pieslice([P(50), P(384), P(170), P(440)], 180 + i * 30, 210 + i * 30, fill=[(240, 80, 70), (250, 250, 250)][i % 2])
    d.polygon([P(150, 462), P(240, 452), P(250, 476), P(160, 480)], fill=(70, 140, 210))
    for k in range(4):
        d.line([P(158 + k * 22), P(460 - k * 2), P(168 + k * 22), P(479 - k * 1)], fill=(250, 250, 250), width=P(3))
    d.polygon([P(300, 450), P(322, 450), P(318, 472), P(304, 472)], fill=(250, 210, 50))
    d.arc([P(300), P(436), P(322), P(460)], 180, 360, fill=(60, 60, 60), width=P(2))
    sx, sy = 380, 462
    pts = []
    for k in range(10):
        rr = 14 if k % 2 == 0 else 6
        a = k * math.pi / 5 - math.pi / 2
        pts.append(P(sx + rr * math.cos(a), sy + rr * math.sin(a)))
    d.polygon(pts, fill=(240, 120, 70))
    for x, y in [(26, 466), (60, 474), (440, 470), (250, 440)]:
        d.pieslice([P(x - 7), P(y - 7), P(x + 7), P(y + 7)], 180, 360, fill=(250, 226, 220), outline=(200, 150, 140))
    cx, cy = 200, 432  # crab
    d.ellipse([P(cx - 10), P(cy - 6), P(cx + 10), P(cy + 6)], fill=(220, 70, 50))
    for s_ in (-1, 1):
        d.ellipse([P(cx + s_ * 15 - 4), P(cy - 12), P(cx + s_ * 15 + 4), P(cy - 4)], fill=(220, 70, 50))
        for k in range(3):
            d.line([P(cx + s_ * 8), P(cy + 2 + k * 2), P(cx + s_ * 15), P(cy + 6 + k * 3)], fill=(200, 60, 40), width=P(1.5))
    for x, y, s in [(200, 60, 8), (222, 72, 6), (330, 110, 7), (520, 160, 5), (60, 140, 7)]:
        bird(d, x, y, s, (60, 70, 90))
    return shrink(im)


# ---------------------------------------------------------------- sunset
def sunset():
    hz = 300
    im = vgradient(W, H, [(0, (48, 34, 96)), (0.22, (120, 60, 120)), (0.45, (236, 110, 90)), (hz / 480, (255, 200, 110)), (1, (255, 200, 110))])
    g = rng(40)
    # Sun with halo, setting into the sea.
    halo = glow((W, H), P(250, 286), P(220), (255, 220, 140), 0.8)
    im.paste(halo, (0, 0), halo)
    d = ImageDraw.Draw(im)
    d.ellipse([P(200), P(236), P(300), P(336)], fill=(255, 236, 170))
    # Long lit clouds.
    lay, d = layer((W, H))
    for x, y, w, c in [(110, 60, 220, (250, 150, 150, 200)), (420, 40, 260, (230, 130, 160, 190)), (520, 140, 200, (255, 170, 110, 200)),
                       (80, 190, 170, (255, 180, 120, 190)), (360, 210, 130, (255, 200, 140, 200)), (300, 120, 110, (240, 140, 140, 180))]:
        for k in range(5):
            yy = y + k * 4 - 8
            ww = w * (1 - abs(k - 2) * 0.18)
            d.ellipse([P(x - ww / 2 + g.uniform(-10, 10)), P(yy - 4), P(x + ww / 2 + g.uniform(-10, 10)), P(yy + 5)], fill=c)
    paste_layer(im, lay, blur=2.5)
    # Sea.
    sea = vgradient(W, H, [(0, (120, 60, 90)), (hz / 480, (180, 90, 100)), (0.8, (90, 50, 90)), (1, (50, 30, 70))])
    mask = (np.arange(H)[:, None] >= P(hz)) * np.ones((1, W))
    im = blend(im, sea, mask)
    d = ImageDraw.Draw(im)
    # The sun's path of glitter, widening towards us.
    for k in range(340):
        y = hz + 2 + (g.random() ** 1.3) * 170
        spread = 40 + (y - hz) * 0.7
        x = 250 + g.normal(0, spread / 2.4)
        l = 4 + (y - hz) / 8
        c = (255, 220 - int((y - hz) / 3), 140)
        d.line([P(x - l / 2), P(y), P(x + l / 2), P(y)], fill=c, width=P(1 + (y - hz) / 100))
    # Hills on the right, in layers of haze.
    for base, peaks, col, seed in [(300, [(560, 90, 160), (440, 40, 80)], (150, 70, 110), 41), (310, [(620, 110, 120)], (100, 44, 84), 42)]:
        ys = ridge(W, base, peaks, 4, seed)
        im, _ = fill_under(im, ys, Image.new("RGB", (W, H), col), bottom=hz + 1)
    d = ImageDraw.Draw(im)
    # A small temple on the far hill.
    d.rectangle([P(548), P(200), P(572), P(216)], fill=(90, 40, 80))
    d.polygon([P(540, 202), P(560, 188), P(580, 202)], fill=(90, 40, 80))
    # Sailboat silhouette, with its reflection.
    for fl in (1, -1):
        a = 0.9 if fl == 1 else 0.35
        col = (40, 20, 50) if fl == 1 else (110, 60, 90)
        bx, by = 430, 334
        d.polygon([P(bx - 30, by), P(bx + 30, by), P(bx + 22, by + 8 * fl), P(bx - 22, by + 8 * fl)], fill=col)
        d.line([P(bx), P(by), P(bx), P(by - 70 * fl * a)], fill=col, width=P(2))
        d.polygon([P(bx + 2, by - 66 * fl * a), P(bx + 2, by - 6 * fl), P(bx + 34, by - 6 * fl)], fill=col)
        d.polygon([P(bx - 2, by - 56 * fl * a), P(bx - 2, by - 6 * fl), P(bx - 24, by - 6 * fl)], fill=col)
    # Birds in two flocks.
    for x, y, s in [(330, 100, 8), (348, 110, 6), (360, 96, 7), (380, 112, 5), (120, 130, 6), (140, 122, 7), (156, 134, 5), (520, 80, 9)]:
        bird(d, x, y, s, (50, 26, 60))
    # Foreground shore with a palm tree, bottom left.
    shore = ridge(W, 480, [(0, 90, 260), (150, 60, 200)], 3, 43)
    im, _ = fill_under(im, shore, Image.new("RGB", (W, H), (36, 18, 40)))
    d = ImageDraw.Draw(im)
    pts = [(60 + 40 * math.sin(t / 10 * 1.4) * t / 10, 430 - 300 * t / 10) for t in range(11)]
    for i in range(10):
        d.line([P(*pts[i]), P(*pts[i + 1])], fill=(36, 18, 40), width=P(11 - i * 0.6))
    tx, ty = pts[-1]
    for ang, l, droop in [(190, 100, 40), (215, 110, 60), (250, 70, 20), (290, 80, 26), (325, 110, 56), (350, 100, 44), (15, 80, 50), (160, 80, 50)]:
        r = math.radians(ang)
        spine = []
        for k in range(13):
            t = k / 12
            spine.append((tx + l * t * math.cos(r), ty + l * t * math.sin(r) * 0.5 + droop * t * t))
        for k in range(12):
            t = k / 12
            wdt = 10 * math.sin(math.pi * (t * 0.9 + 0.1))
            (x1, y1), (x2, y2) = spine[k], spine[k + 1]
            dx, dy = x2 - x1, y2 - y1
            n = math.hypot(dx, dy) or 1
            nx, ny = -dy / n, dx / n
            # Leaflets hang off both sides of the spine.
            for sgn in (1, -1):
                d.polygon([P(x1, y1), P(x2, y2), P(x2 + nx * wdt * sgn + dx * 0.4, y2 + ny * wdt * sgn + abs(wdt) * 0.6)], fill=(36, 18, 40))
        d.line([P(*q) for q in spine], fill=(36, 18, 40), width=P(3))
    for k in range(30):  # grass tufts
        x = g.uniform(0, 260)
        y = shore[P(x)] / S + 4
        d.line([P(x), P(y), P(x + g.uniform(-6, 6)), P(y - g.uniform(8, 20))], fill=(36, 18, 40), width=P(1.5))
    for px, pw, ph in [(560, 90, 160), (620, 110, 120)]:  # the hills mirrored in the calm sea
        d.polygon([P(px - pw * 1.2, hz + 1), P(px, hz + ph * 0.35), P(px + pw * 1.2, hz + 1)], fill=(120, 60, 96))
    # A fisherman's boat and a buoy in the foreground water.
    d.polygon([P(520, 418), P(610, 418), P(596, 432), P(532, 432)], fill=(40, 20, 46))
    d.ellipse([P(556), P(388), P(568), P(400)], fill=(40, 20, 46))
    d.polygon([P(554, 418), P(570, 418), P(566, 399), P(558, 399)], fill=(40, 20, 46))
    d.line([P(566, 402), P(626, 360)], fill=(40, 20, 46), width=P(2))
    d.line([P(626, 360), P(630, 420)], fill=(90, 50, 80), width=P(1))
    d.arc([P(500), P(428), P(630), P(440)], 0, 180, fill=(150, 80, 110), width=P(1))
    d.polygon([P(400, 400), P(412, 400), P(416, 412), P(396, 412)], fill=(220, 80, 60))
    d.line([P(406, 400), P(406, 388)], fill=(40, 20, 46), width=P(2))
    d.ellipse([P(402), P(384), P(410), P(392)], fill=(255, 220, 120))
    d.ellipse([P(380), P(458), P(520), P(480)], fill=(70, 34, 60))  # a rock in the shallows
    d.ellipse([P(560), P(440), P(660), P(490)], fill=(60, 30, 56))
    return shrink(im)


# ---------------------------------------------------------------- night city
def night_city():
    im = vgradient(W, H, [(0, (8, 12, 40)), (0.45, (30, 40, 96)), (0.62, (70, 60, 120)), (1, (70, 60, 120))])
    g = rng(50)
    d = ImageDraw.Draw(im)
    for k in range(260):  # stars, brighter high up
        x, y = g.uniform(0, 640), (g.random() ** 1.6) * 260
        b = int(g.uniform(120, 255) * (1 - y / 400))
        r = g.choice([0.6, 0.8, 1.2, 1.8], p=[0.5, 0.3, 0.15, 0.05])
        d.ellipse([P(x - r), P(y - r), P(x + r), P(y + r)], fill=(b, b, min(255, b + 20)))
    moon_glow = glow((W, H), P(104, 78), P(110), (200, 210, 255), 0.5)
    im.paste(moon_glow, (0, 0), moon_glow)
    d = ImageDraw.Draw(im)
    d.ellipse([P(76), P(50), P(132), P(106)], fill=(250, 246, 220))
    for x, y, r in [(92, 70, 6), (114, 88, 8), (108, 64, 4), (90, 92, 3)]:
        d.ellipse([P(x - r), P(y - r), P(x + r), P(y + r)], fill=(226, 222, 196))
    water = 330
    # Far skyline in haze, then the near blocks with lit windows.
    x = -10
    while x < 640:
        w = g.uniform(24, 50)
        h = g.uniform(60, 150)
        d.rectangle([P(x), P(water - h), P(x + w), P(water)], fill=(46, 50, 96))
        x += w + g.uniform(-6, 4)
    blocks = []
    x = -6
    while x < 646:
        w = g.uniform(34, 70)
        h = g.uniform(90, 230)
        blocks.append((x, w, h))
        x += w + g.uniform(2, 8)
    tall = {3: 300, 8: 250}  # two landmarks: a needle tower and a clock tower
    for i, (x, w, h) in enumerate(blocks):
        top = water - h
        c = int(g.uniform(22, 40))
        body = (c, c + 4, c + 26)
        if i == 3:
            cx = x + w / 2
            d.polygon([P(cx - 14, water), P(cx - 7, 60), P(cx + 7, 60), P(cx + 14, water)], fill=(34, 36, 66))
            d.ellipse([P(cx - 22), P(70), P(cx + 22), P(96)], fill=(40, 44, 80), outline=(120, 200, 255), width=P(2))
            for k in range(8):
                d.ellipse([P(cx - 20 + k * 5.5), P(80), P(cx - 17 + k * 5.5), P(84)], fill=(150, 220, 255))
            d.line([P(cx), P(60), P(cx), P(14)], fill=(90, 90, 120), width=P(2))
            d.ellipse([P(cx - 3), P(10), P(cx + 3), P(16)], fill=(255, 60, 60))
            continue
        if i == 8:
            cx = x + w / 2
            d.rectangle([P(cx - 18), P(110), P(cx + 18), P(water)], fill=(50, 40, 56))
            d.polygon([P(cx - 22, 112), P(cx, 62), P(cx + 22, 112)], fill=(60, 46, 60))
            d.ellipse([P(cx - 13), P(122), P(cx + 13), P(148)], fill=(250, 236, 180), outline=(120, 90, 60), width=P(2))
            d.line([P(cx), P(135), P(cx), P(126)], fill=(40, 30, 30), width=P(2))
            d.line([P(cx), P(135), P(cx + 7), P(138)], fill=(40, 30, 30), width=P(2))
            for k in range(6):
                d.rectangle([P(cx - 8), P(160 + k * 26), P(cx + 8), P(170 + k * 26)], fill=(240, 200, 120))
            continue
        d.rectangle([P(x), P(top), P(x + w), P(water)], fill=body)
        if i % 4 == 1:
            d.rectangle([P(x + w * 0.3), P(top - 16), P(x + w * 0.7), P(top)], fill=body)
            d.line([P(x + w / 2), P(top - 16), P(x + w / 2), P(top - 34)], fill=(90, 90, 120), width=P(1.5))
            d.ellipse([P(x + w / 2 - 2), P(top - 37), P(x + w / 2 + 2), P(top - 33)], fill=(255, 70, 70))
        elif i % 4 == 2:
            d.polygon([P(x, top), P(x + w / 2, top - 22), P(x + w, top)], fill=body)
        # Windows: each building has its own light colour and rhythm.
        lit = [(255, 220, 120), (255, 244, 200), (170, 220, 255), (255, 190, 110)][i % 4]
        cols = max(2, int(w / 10))
        ww = w / cols
        yy = top + 8
        while yy < water - 10:
            for cc in range(cols):
                if g.random() < 0.45:
                    d.rectangle([P(x + cc * ww + 2), P(yy), P(x + cc * ww + ww - 3), P(yy + 6)], fill=lit)
            yy += 12
        if i % 5 == 0:  # a neon sign
            d.rounded_rectangle([P(x + 4), P(top + 20), P(x + w - 4), P(top + 36)], P(3), fill=(30, 10, 40), outline=(255, 80, 180), width=P(2))
            d.text(P(x + w / 2, top + 28), ["CAFE", "HOTEL", "BAR", "INN", "JAZZ", "BOOK"][i // 5 % 6], font=font(FONT_SANS_BOLD, 9 * S), fill=(255, 150, 220), anchor="mm")
    # River with the city mirrored in it.
    im = reflect(im, water, 480, (20, 24, 60), 0.45, 51, ripple=4)
    d = ImageDraw.Draw(im)
    for k in range(120):
        x, y = g.uniform(0, 640), g.uniform(water + 4, 480)
        d.line([P(x), P(y), P(x + g.uniform(6, 20)), P(y)], fill=(90, 100, 150), width=P(1))
    # A bridge across the front, with lamps.
    by = 372
    d.rectangle([P(0), P(by - 8), P(640), P(by)], fill=(30, 30, 50))
    for k in range(5):
        ax = 20 + k * 150
        d.chord([P(ax - 6), P(by - 8), P(ax + 140), P(by + 60)], 180, 360, fill=(30, 30, 50))
        d.chord([P(ax + 6), P(by + 2), P(ax + 128), P(by + 60)], 180, 360, fill=(40, 46, 90))
    for k in range(1, 6):
        px = k * 150 - 62
        d.rectangle([P(px - 6), P(by - 8), P(px + 6), P(480)], fill=(30, 30, 50))
    for k in range(17):
        lx = 8 + k * 40
        d.line([P(lx), P(by - 8), P(lx), P(by - 30)], fill=(60, 60, 80), width=P(2))
        gl = glow((W, H), P(lx, by - 32), P(18), (255, 220, 140), 0.8)
        im.paste(gl, (0, 0), gl)
        d = ImageDraw.Draw(im)
        d.ellipse([P(lx - 3), P(by - 35), P(lx + 3), P(by - 29)], fill=(255, 240, 190))
    # A tram on the bridge.
    d.rounded_rectangle([P(236), P(by - 30), P(350), P(by - 9)], P(5), fill=(200, 60, 50))
    for k in range(6):
        d.rectangle([P(244 + k * 17), P(by - 26), P(254 + k * 17), P(by - 17)], fill=(255, 236, 170))
    d.line([P(290, by - 30), P(300, by - 46)], fill=(120, 120, 140), width=P(1.5))
    # Boats on the river below the bridge.
    for x, y, c in [(90, 446, (255, 200, 90)), (470, 430, (120, 220, 255))]:
        d.polygon([P(x - 40), P(y), P(x + 44), P(y), P(x + 34), P(y + 12), P(x - 32), P(y + 12)], fill=(20, 20, 36))
        d.rectangle([P(x - 24), P(y - 12), P(x + 20), P(y)], fill=(40, 40, 60))
        for k in range(4):
            d.rectangle([P(x - 20 + k * 11), P(y - 9), P(x - 14 + k * 11), P(y - 4)], fill=c)
        d.line([P(x - 36), P(y + 16), P(x + 40), P(y + 16)], fill=c, width=P(1))
    return shrink(im)


# ---------------------------------------------------------------- flower field (お花畑)
def flower_field():
    hz = 200
    im = vgradient(W, H, [(0, (96, 164, 228)), (hz / 480, (214, 234, 246)), (1, (214, 234, 246))])
    g = rng(60)
    lay, d = layer((W, H))
    for i, (x, y, w) in enumerate([(150, 50, 140), (420, 70, 180), (600, 30, 80), (290, 130, 70)]):
        cloud(d, x, y, w, seed=60 + i)
    paste_layer(im, lay, blur=1.5)
    # Rolling hills.
    for base, peaks, col, seed in [(214, [(120, 40, 200), (500, 56, 220)], (130, 180, 110), 61), (222, [(300, 22, 240), (640, 30, 160)], (110, 170, 90), 62)]:
        ys = ridge(W, base, peaks, 3, seed)
        im, _ = fill_under(im, ys, vgradient(W, H, [(0, col), (1, tuple(int(c * 0.7) for c in col))]))
    d = ImageDraw.Draw(im)
    # Windmill on the right hill.
    wx, wy = 506, 168
    d.polygon([P(wx - 14, wy + 40), P(wx - 9, wy - 8), P(wx + 9, wy - 8), P(wx + 14, wy + 40)], fill=(240, 236, 226))
    d.polygon([P(wx - 12, wy - 8), P(wx, wy - 22), P(wx + 12, wy - 8)], fill=(170, 70, 60))
    d.rectangle([P(wx - 4), P(wy + 26), P(wx + 4), P(wy + 40)], fill=(120, 80, 60))
    for k in range(4):
        a = math.radians(20 + k * 90)
        ex, ey = wx + 40 * math.cos(a), wy - 12 + 40 * math.sin(a)
        n = (-math.sin(a) * 6, math.cos(a) * 6)
        d.polygon([P(wx, wy - 12), P(ex, ey), P(ex + n[0], ey + n[1]), P(wx + n[0] * 0.5, wy - 12 + n[1] * 0.5)], fill=(250, 250, 246), outline=(120, 100, 90))
    d.ellipse([P(wx - 3), P(wy - 15), P(wx + 3), P(wy - 9)], fill=(90, 70, 60))
    # A big tree and a little house on the left.
    d.rectangle([P(86), P(150), P(98), P(214)], fill=(100, 70, 50))
    for x, y, r, c in [(70, 140, 30, (60, 130, 60)), (112, 136, 32, (70, 140, 64)), (92, 112, 34, (80, 150, 70)), (90, 150, 26, (56, 120, 56))]:
        d.ellipse([P(x - r), P(y - r), P(x + r), P(y + r)], fill=c)
    d.rectangle([P(170), P(190), P(206), P(214)], fill=(250, 240, 220))
    d.polygon([P(164, 192), P(188, 174), P(212, 192)], fill=(70, 110, 170))
    d.rectangle([P(184), P(200), P(192), P(214)], fill=(120, 80, 60))
    # Flower rows running to the horizon.
    vp = (320, hz + 4)
    colours = [(232, 60, 70), (250, 210, 60), (246, 140, 190), (160, 100, 210), (250, 250, 244), (250, 140, 50)]
    fld = Image.new("RGB", (W, H))
    fd = ImageDraw.Draw(fld)
    fd.rectangle([0, P(hz + 24), W, H], fill=(80, 150, 60))
    nrows = 22
    for k in range(nrows):
        x0 = -700 + k * (2040 / nrows)
        x1 = x0 + 2040 / nrows * 0.62
        c = colours[k % len(colours)]
        fd.polygon([P(vp[0] + (x0 - vp[0]) * 0.04, hz + 24), P(vp[0] + (x1 - vp[0]) * 0.04, hz + 24), P(x1, 480), P(x0, 480)], fill=c)
    fm = np.clip((np.arange(H)[:, None] - P(hz + 24)) / P(2), 0, 1) * np.ones((1, W))
    tex = smooth_noise(W, H, 120, 63, 2)
    fld = to_img(np.asarray(fld, dtype=np.float64) * (0.82 + 0.3 * tex[..., None]))
    im = blend(im, fld, fm)
    d = ImageDraw.Draw(im)
    # Dotted blossoms in the rows, larger towards us.
    for k in range(2600):
        y = hz + 26 + (g.random() ** 1.4) * 254
        t = (y - hz) / (480 - hz)
        x = g.uniform(-40, 680)
        a = np.asarray(fld.getpixel((P(min(639, max(0, x))), P(min(479, y)))))
        r = 0.6 + t * 3.2
        c = tuple(int(min(255, v * 1.15 + 10)) for v in a)
        d.ellipse([P(x - r), P(y - r), P(x + r), P(y + r)], fill=c)
    # A wooden fence and a path at the front left.
    for k in range(7):
        fx = 10 + k * 34
        d.rectangle([P(fx), P(372 + k * 2), P(fx + 7), P(440 + k * 2)], fill=(150, 110, 70))
    d.line([P(0), P(392), P(240), P(404)], fill=(130, 94, 60), width=P(5))
    d.line([P(0), P(418), P(240), P(430)], fill=(130, 94, 60), width=P(5))
    # Big flowers in the foreground, each a different kind.
    def tulip(x, y, c, h):
        d.line([P(x), P(y), P(x), P(y + h)], fill=(50, 120, 50), width=P(3))
        d.ellipse([P(x - 2), P(y + h * 0.3), P(x + 16), P(y + h * 0.5)], fill=(60, 140, 60))
        d.chord([P(x - 12), P(y - 16), P(x + 12), P(y + 8)], 0, 180, fill=c)
        d.polygon([P(x - 12, y - 4), P(x - 8, y - 20), P(x - 3, y - 6), P(x, y - 22), P(x + 3, y - 6), P(x + 8, y - 20), P(x + 12, y - 4)], fill=c)

    def daisy(x, y, r, c, centre=(250, 200, 40)):
        d.line([P(x), P(y), P(x - 4), P(y + 60)], fill=(60, 130, 60), width=P(3))
        for k in range(12):
            a = k * math.pi / 6
            d.ellipse([P(x + r * 0.6 * math.cos(a) - r * 0.35), P(y + r * 0.6 * math.sin(a) - r * 0.35),
                       P(x + r * 0.6 * math.cos(a) + r * 0.35), P(y + r * 0.6 * math.sin(a) + r * 0.35)], fill=c)
        d.ellipse([P(x - r * 0.3), P(y - r * 0.3), P(x + r * 0.3), P(y + r * 0.3)], fill=centre)
    tulip(300, 420, (230, 50, 60), 60)
    tulip(330, 436, (250, 200, 60), 50)
    daisy(400, 430, 26, (255, 255, 255))
    daisy(460, 454, 20, (200, 150, 240))
    tulip(530, 410, (246, 120, 180), 70)
    daisy(600, 440, 30, (255, 180, 60), (150, 80, 30))
    daisy(262, 462, 16, (250, 250, 250))
    # Butterflies.
    for x, y, c in [(230, 310, (250, 160, 40)), (452, 280, (100, 160, 240)), (580, 350, (240, 240, 120))]:
        for sx in (-1, 1):
            d.ellipse([P(x + sx * 9 - 7), P(y - 9), P(x + sx * 9 + 7), P(y + 3)], fill=c, outline=(60, 40, 40), width=P(1))
            d.ellipse([P(x + sx * 6 - 5), P(y), P(x + sx * 6 + 5), P(y + 9)], fill=c, outline=(60, 40, 40), width=P(1))
        d.line([P(x), P(y - 8), P(x), P(y + 9)], fill=(60, 40, 40), width=P(2))
    for x, y, s in [(280, 60, 7), (296, 68, 6), (560, 110, 6)]:
        bird(d, x, y, s, (70, 80, 100))
    return shrink(im)


# ---------------------------------------------------------------- hot-air balloons
def balloons():
    im = vgradient(W, H, [(0, (120, 176, 236)), (0.6, (236, 220, 214)), (0.75, (250, 214, 170)), (1, (250, 214, 170))])
    g = rng(70)
    sun = glow((W, H), P(540, 330), P(200), (255, 236, 190), 0.9)
    im.paste(sun, (0, 0), sun)
    lay, d = layer((W, H))
    for i, (x, y, w) in enumerate([(80, 40, 120), (360, 150, 140), (600, 210, 90), (200, 200, 60)]):
        cloud(d, x, y, w, (255, 250, 246, 220), seed=70 + i)
    paste_layer(im, lay, blur=2)
    for base, peaks, col, seed in [(350, [(100, 50, 140), (380, 70, 160), (620, 40, 120)], (160, 150, 180), 71), (372, [(250, 30, 200), (520, 36, 160)], (120, 140, 130), 72)]:
        ys = ridge(W, base, peaks, 4, seed)
        im, _ = fill_under(im, ys, Image.new("RGB", (W, H), col))
    # Fields in a patchwork, and a river winding through.
    fld = Image.new("RGB", (W, H), (110, 160, 80))
    fd = ImageDraw.Draw(fld)
    fcols = [(140, 180, 90), (190, 190, 100), (110, 150, 70), (170, 200, 110), (200, 170, 90), (90, 140, 70)]
    for row in range(8):
        y0 = 372 + row ** 1.5 * 5.5
        y1 = 372 + (row + 1) ** 1.5 * 5.5
        x = -20
        while x < 660:
            w = g.uniform(40, 110) * (0.5 + row * 0.15)
            fd.polygon([P(x), P(y0), P(x + w), P(y0), P(x + w * 1.05), P(y1), P(x - w * 0.05), P(y1)], fill=fcols[int(g.integers(len(fcols)))])
            x += w
    fm = np.clip((np.arange(H)[:, None] - P(374)) / P(2), 0, 1) * np.ones((1, W))
    im = blend(im, fld, fm)
    d = ImageDraw.Draw(im)
    river = [(260 + 40 * math.sin(k * 0.7), 376 + k * 6.6) for k in range(16)]
    for i in range(15):
        d.line([P(*river[i]), P(*river[i + 1])], fill=(120, 170, 220), width=P(2 + i * 1.4))
    # Hedges of round trees and a small village.
    for k in range(40):
        x, y = g.uniform(0, 640), g.uniform(380, 470)
        r = 2 + (y - 370) / 16
        d.ellipse([P(x - r), P(y - r), P(x + r), P(y + r)], fill=(60, 110, 60))
    for k, (x, y) in enumerate([(420, 420), (440, 428), (462, 418), (450, 440), (480, 432), (400, 440)]):
        d.rectangle([P(x - 7), P(y - 6), P(x + 7), P(y + 6)], fill=(250, 244, 230))
        d.polygon([P(x - 9, y - 5), P(x, y - 13), P(x + 9, y - 5)], fill=[(190, 70, 50), (80, 110, 170)][k % 2])
    d.rectangle([P(470), P(392), P(476), P(420)], fill=(246, 240, 230))
    d.polygon([P(468, 394), P(473, 380), P(478, 394)], fill=(100, 100, 120))
    # The balloons, each its own pattern.
    def balloon(x, y, r, cols, kind):
        env = Image.new("L", (W, H), 0)
        ed = ImageDraw.Draw(env)
        ed.ellipse([P(x - r), P(y - r), P(x + r), P(y + r * 1.05)], fill=255)
        ed.polygon([P(x - r * 0.93, y + r * 0.35), P(x + r * 0.93, y + r * 0.35), P(x + r * 0.28, y + r * 1.45), P(x - r * 0.28, y + r * 1.45)], fill=255)
        pat = Image.new("RGB", (W, H), cols[0])
        pd = ImageDraw.Draw(pat)
        if kind == "gores":
            for k in range(-6, 7):
                if k % 2:
                    xs = [x + r * math.sin((k - 0.5 + j / 8) / 12 * math.pi) * 1.1 for j in range(9)]
                    pd.polygon([P(x, y - r * 1.1)] + [P(xx, y + r * 0.2) for xx in xs[::8]] + [P(x, y + r * 1.5)], fill=cols[1])
        elif kind == "bands":
            for k in range(5):
                pd.rectangle([P(x - r), P(y - r + k * r * 0.5), P(x + r), P(y - r + k * r * 0.5 + r * 0.22)], fill=cols[k % 2 + 1])
        elif kind == "zigzag":
            pts = [P(x - r + k * r / 4, y + (r * 0.18 if k % 2 else -r * 0.18)) for k in range(9)]
            pd.polygon(pts + [P(x + r, y + r * 2), P(x - r, y + r * 2)], fill=cols[1])
            pd.rectangle([P(x - r), P(y - r * 1.1), P(x + r), P(y - r * 0.55)], fill=cols[2])
        elif kind == "hearts":
            pd.rectangle([P(x - r), P(y + r * 0.6), P(x + r), P(y + r * 2)], fill=cols[1])
            hx, hy, hr = x, y - r * 0.1, r * 0.3
            pd.ellipse([P(hx - hr * 1.6), P(hy - hr), P(hx), P(hy + hr * 0.6)], fill=cols[2])
            pd.ellipse([P(hx), P(hy - hr), P(hx + hr * 1.6), P(hy + hr * 0.6)], fill=cols[2])
            pd.polygon([P(hx - hr * 1.55, hy), P(hx + hr * 1.55, hy), P(hx, hy + hr * 1.6)], fill=cols[2])
        elif kind == "check":
            for yy in range(-6, 7):
                for xx in range(-6, 7):
                    if (xx + yy) % 2:
                        pd.rectangle([P(x + xx * r / 3), P(y + yy * r / 3), P(x + (xx + 1) * r / 3), P(y + (yy + 1) * r / 3)], fill=cols[1])
        # Shading: lighter on the sun's side.
        yy, xx = np.mgrid[0:H, 0:W]
        sh = np.clip(1.15 - 0.5 * np.hypot(xx - P(x + r * 0.35), yy - P(y - r * 0.3)) / P(r * 1.6), 0.55, 1.15)
        pat = to_img(np.asarray(pat, dtype=np.float64) * sh[..., None])
        im.paste(pat, (0, 0), env)
        dd = ImageDraw.Draw(im)
        bx0, by0 = y + r * 1.45, r * 0.22
        dd.line([P(x - r * 0.28), P(bx0), P(x - by0), P(bx0 + r * 0.4)], fill=(90, 70, 50), width=P(1))
        dd.line([P(x + r * 0.28), P(bx0), P(x + by0), P(bx0 + r * 0.4)], fill=(90, 70, 50), width=P(1))
        dd.rectangle([P(x - by0), P(bx0 + r * 0.4), P(x + by0), P(bx0 + r * 0.62)], fill=(150, 100, 60), outline=(100, 66, 40))
    balloon(120, 120, 56, [(230, 70, 60), (250, 220, 80)], "gores")
    balloon(314, 70, 38, [(70, 120, 200), (250, 250, 250), (240, 180, 60)], "bands")
    balloon(486, 150, 64, [(80, 170, 110), (250, 240, 200), (220, 90, 120)], "zigzag")
    balloon(590, 40, 24, [(160, 90, 200), (250, 200, 230)], "gores")
    balloon(230, 258, 30, [(250, 240, 220), (240, 130, 160), (220, 50, 80)], "hearts")
    balloon(380, 264, 22, [(250, 170, 50), (60, 60, 120)], "check")
    balloon(60, 300, 17, [(60, 170, 200), (250, 250, 250), (250, 250, 250)], "bands")
    return shrink(im)


# ---------------------------------------------------------------- coral reef
def coral_reef():
    im = vgradient(W, H, [(0, (70, 190, 220)), (0.5, (30, 120, 180)), (1, (16, 70, 130))])
    g = rng(80)
    rays, rd = layer((W, H))
    for k in range(7):
        x = 40 + k * 95 + g.uniform(-20, 20)
        rd.polygon([P(x - 14), P(0), P(x + 14), P(0), P(x + 70), P(400), P(x + 10), P(400)], fill=(220, 250, 255, 40))
    paste_layer(im, rays, blur=6)
    d = ImageDraw.Draw(im)
    # Surface ripples along the top.
    for k in range(0, 660, 26):
        d.arc([P(k - 6), P(2), P(k + 22), P(18)], 0, 180, fill=(200, 244, 250), width=P(2))
    # Sandy floor with ripples.
    floor = ridge(W, 430, [(160, 30, 200), (520, 20, 160)], 6, 81)
    sand = vgradient(W, H, [(0, (230, 210, 160)), (1, (200, 176, 120))])
    im, _ = fill_under(im, floor, sand)
    d = ImageDraw.Draw(im)
    for k in range(30):
        x, y = g.uniform(0, 640), g.uniform(430, 478)
        d.arc([P(x), P(y), P(x + 30), P(y + 6)], 200, 340, fill=(190, 164, 110), width=P(1.5))
    # Corals: branching fans and a brain coral.
    def branch(x, y, a, l, w, col, depth):
        ex, ey = x + l * math.cos(a), y + l * math.sin(a)
        d.line([P(x), P(y), P(ex), P(ey)], fill=col, width=P(w))
        d.ellipse([P(ex - w / 2), P(ey - w / 2), P(ex + w / 2), P(ey + w / 2)], fill=col)
        if depth:
            for da in (-0.45, 0.4):
                branch(ex, ey, a + da + g.uniform(-0.15, 0.15), l * 0.72, max(2, w * 0.7), col, depth - 1)
    branch(90, 450, -math.pi / 2, 46, 10, (240, 110, 90), 5)
    branch(560, 440, -math.pi / 2 - 0.2, 40, 9, (230, 90, 170), 5)
    branch(380, 458, -math.pi / 2 + 0.1, 30, 7, (250, 170, 60), 4)
    d.chord([P(200), P(396), P(300), P(476)], 180, 360, fill=(200, 150, 200))
    for k in range(6):
        d.arc([P(210 + k * 6), P(404 + k * 6), P(290 - k * 6), P(470)], 190, 350, fill=(160, 110, 170), width=P(2))
    # Kelp swaying up the sides.
    for x0, h, col in [(20, 300, (40, 140, 80)), (40, 220, (60, 160, 90)), (610, 320, (40, 130, 70)), (628, 240, (70, 170, 90)), (470, 180, (50, 150, 80))]:
        pts = [(x0 + 12 * math.sin(k * 0.5 + x0), 470 - k * h / 20) for k in range(21)]
        d.line([P(*p) for p in pts], fill=col, width=P(7), joint="curve")
        for k in range(2, 20, 3):
            px, py = pts[k]
            d.ellipse([P(px - 2), P(py - 6), P(px + 14), P(py + 2)], fill=col)
    # A treasure chest, a starfish and shells.
    d.rectangle([P(470), P(430), P(530), P(466)], fill=(140, 90, 40), outline=(90, 60, 30), width=P(2))
    d.chord([P(470), P(414), P(530), P(446)], 180, 360, fill=(160, 104, 50), outline=(90, 60, 30), width=P(2))
    d.rectangle([P(496), P(428), P(504), P(440)], fill=(240, 200, 60))
    for k in range(5):
        d.ellipse([P(474 + k * 11), P(422), P(482 + k * 11), P(430)], fill=(250, 220, 80))
    pts = []
    for k in range(10):
        rr = 16 if k % 2 == 0 else 7
        a = k * math.pi / 5 - math.pi / 2
        pts.append(P(330 + rr * math.cos(a), 460 + rr * math.sin(a)))
    d.polygon(pts, fill=(250, 100, 60))
    for x, y in [(150, 466), (430, 472), (600, 470)]:
        d.pieslice([P(x - 9), P(y - 9), P(x + 9), P(y + 9)], 180, 360, fill=(250, 230, 220), outline=(200, 150, 140))
    # Fish, each school its own kind.
    def fish(x, y, s, body, fin, stripe=None, left=False):
        f = -1 if left else 1
        d.polygon([P(x - f * 18 * s, y), P(x - f * 30 * s, y - 10 * s), P(x - f * 30 * s, y + 10 * s)], fill=fin)
        d.ellipse([P(x - 20 * s), P(y - 11 * s), P(x + 20 * s), P(y + 11 * s)], fill=body)
        if stripe:
            for k in (-6, 4):
                d.line([P(x + f * k * s), P(y - 10 * s), P(x + f * k * s), P(y + 10 * s)], fill=stripe, width=P(3 * s))
        d.polygon([P(x - 4 * s, y - 10 * s), P(x + 6 * s, y - 18 * s), P(x + 8 * s, y - 9 * s)], fill=fin)
        d.ellipse([P(x + f * 11 * s - 3 * s), P(y - 5 * s), P(x + f * 11 * s + 3 * s), P(y + 1 * s)], fill=(255, 255, 255))
        d.ellipse([P(x + f * 11 * s - 1.5 * s), P(y - 3.5 * s), P(x + f * 11 * s + 1.5 * s), P(y - 0.5 * s)], fill=(20, 20, 30))
    fish(160, 200, 1.6, (250, 140, 40), (240, 100, 30), (255, 255, 255))
    fish(440, 300, 1.3, (250, 220, 60), (230, 180, 40), (40, 40, 60), left=True)
    fish(300, 360, 1.0, (90, 110, 230), (60, 70, 200), (250, 220, 60))
    fish(560, 90, 1.1, (230, 80, 140), (200, 60, 120), left=True)
    fish(100, 340, 0.9, (120, 220, 120), (80, 180, 90), left=True)
    for k in range(9):  # a small school
        fish(300 + (k % 3) * 30 + (k // 3) * 10, 120 + (k // 3) * 18, 0.45, (200, 220, 240), (160, 190, 220))
    # A sea turtle.
    tx, ty = 420, 190
    for dx, dy in [(-28, -18), (24, -20), (-26, 18), (22, 16)]:
        d.ellipse([P(tx + dx - 12), P(ty + dy - 6), P(tx + dx + 12), P(ty + dy + 6)], fill=(120, 160, 90))
    d.ellipse([P(tx + 26), P(ty - 10), P(tx + 48), P(ty + 8)], fill=(130, 170, 100))
    d.ellipse([P(tx - 34), P(ty - 24), P(tx + 34), P(ty + 24)], fill=(110, 120, 60), outline=(80, 90, 40), width=P(2))
    for dx, dy in [(0, 0), (-16, -10), (16, -10), (-16, 10), (16, 10)]:
        d.regular_polygon((P(tx + dx), P(ty + dy), P(9)), 6, fill=(140, 150, 80))
    d.ellipse([P(tx + 40), P(ty - 4), P(tx + 44), P(ty)], fill=(20, 20, 30))
    # Jellyfish and bubbles.
    jx, jy = 80, 80
    d.chord([P(jx - 26), P(jy - 22), P(jx + 26), P(jy + 18)], 180, 360, fill=(240, 190, 230))
    for k in range(5):
        x = jx - 18 + k * 9
        d.line([P(x + 3 * math.sin(j * 0.8 + k), jy + j * 6) for j in range(9)], fill=(230, 170, 220), width=P(2))
    for k in range(40):
        x, y = g.uniform(0, 640), g.uniform(30, 420)
        r = g.uniform(1.5, 5)
        d.ellipse([P(x - r), P(y - r), P(x + r), P(y + r)], outline=(220, 246, 255), width=P(1))
    return shrink(im)


# ---------------------------------------------------------------- planets
def planets():
    w, h = W, H
    n1 = smooth_noise(w, h, 4, 90, 6)
    n2 = smooth_noise(w, h, 5, 91, 6)
    yy, xx = np.mgrid[0:h, 0:w] / S
    base = np.zeros((h, w, 3))
    base[:] = (8, 8, 26)
    neb1 = np.clip((n1 - 0.45) * 3, 0, 1) * np.clip(1 - np.hypot(xx - 180, yy - 200) / 420, 0, 1)
    neb2 = np.clip((n2 - 0.5) * 3, 0, 1) * np.clip(1 - np.hypot(xx - 520, yy - 340) / 380, 0, 1)
    base += neb1[..., None] * np.array([110, 50, 140]) + neb2[..., None] * np.array([20, 110, 130])
    im = to_img(base)
    g = rng(92)
    d = ImageDraw.Draw(im)
    for k in range(420):
        x, y = g.uniform(0, 640), g.uniform(0, 480)
        b = int(g.uniform(110, 255))
        r = g.choice([0.5, 0.8, 1.2, 2.0], p=[0.5, 0.3, 0.15, 0.05])
        tint = [(b, b, b), (b, int(b * 0.85), int(b * 0.7)), (int(b * 0.8), int(b * 0.9), b)][k % 3]
        d.ellipse([P(x - r), P(y - r), P(x + r), P(y + r)], fill=tint)
    for x, y in [(300, 60), (600, 420), (40, 250), (350, 440)]:  # bright twinkles
        d.line([P(x - 8), P(y), P(x + 8), P(y)], fill=(255, 255, 240), width=P(1))
        d.line([P(x), P(y - 8), P(x), P(y + 8)], fill=(255, 255, 240), width=P(1))

    def sphere(cx, cy, r, colour_fn, light=(-0.5, -0.6)):
        y0, x0 = np.mgrid[0:h, 0:w]
        dx, dy = (x0 / S - cx) / r, (y0 / S - cy) / r
        dd = dx * dx + dy * dy
        inside = dd <= 1
        dz = np.sqrt(np.clip(1 - dd, 0, 1))
        lum = np.clip(-(dx * light[0] + dy * light[1]) * 0.8 + dz * 0.6, 0.08, 1.2)
        col = colour_fn(dx, dy, dz)
        a = np.asarray(im, dtype=np.float64)
        edge = np.clip((1 - np.sqrt(dd)) * r * S, 0, 1)
        out = a * (1 - edge[..., None]) + np.clip(col * lum[..., None], 0, 255) * edge[..., None]
        return to_img(np.where(inside[..., None], out, a))

    # The ringed giant, lower right: back half of the ring, planet, then the front half.
    gx, gy, gr = 450, 300, 92
    ring = Image.new("RGBA", (W, H))
    rdd = ImageDraw.Draw(ring)
    for k, c in enumerate([(210, 190, 150, 220), (170, 150, 120, 200), (230, 210, 170, 230), (150, 130, 110, 180)]):
        rw = 180 - k * 14
        rdd.ellipse([P(gx - rw), P(gy - rw * 0.28), P(gx + rw), P(gy + rw * 0.28)], outline=c, width=P(6))
    back = ring.copy()
    ImageDraw.Draw(back).rectangle([0, P(gy), W, H], fill=(0, 0, 0, 0))
    im.paste(back, (0, 0), back)
    bands = lambda dx, dy, dz: np.stack([200 + 40 * np.sin(dy * 14 + n1 * 6), 160 + 40 * np.sin(dy * 14 + n1 * 6 + 0.6), 110 + 20 * np.sin(dy * 9)], axis=-1)
    im = sphere(gx, gy, gr, bands)
    front = ring.copy()
    ImageDraw.Draw(front).rectangle([0, 0, W, P(gy)], fill=(0, 0, 0, 0))
    im.paste(front, (0, 0), front)
    # A cratered moon, upper left.
    craters = [(120 + g.uniform(-40, 40), 110 + g.uniform(-40, 40), g.uniform(4, 12)) for _ in range(14)]
    def moon_col(dx, dy, dz):
        c = np.full(dx.shape + (3,), 190.0)
        c *= (0.85 + 0.25 * n2[..., None])
        for cx, cy, cr in craters:
            dist = np.hypot(xx - cx, yy - cy) / cr
            c *= np.where(dist < 1, 0.72 + 0.2 * dist, 1.0)[..., None]
        return c
    im = sphere(120, 110, 58, moon_col)
    # A blue-green world, upper right.
    land = smooth_noise(w, h, 40, 93, 4)
    def earth(dx, dy, dz):
        c = np.where((land > 0.52)[..., None], np.array([70, 150, 80.0]), np.array([40, 90, 200.0]))
        c = np.where((np.abs(dy) > 0.82)[..., None], np.array([240, 240, 250.0]), c)
        return c
    im = sphere(560, 90, 40, earth)
    # A small red planet, left of centre.
    im = sphere(250, 300, 22, lambda dx, dy, dz: np.stack([200 + 30 * n1, 90 + 20 * n2, 60 + 0 * dx], axis=-1))
    # A comet streaking across the top.
    tail, td = layer((W, H))
    td.polygon([P(400, 40), P(250, 10), P(250, 44)], fill=(200, 230, 255, 140))
    td.polygon([P(400, 40), P(280, 30), P(280, 40)], fill=(255, 255, 255, 200))
    paste_layer(im, tail, blur=4)
    d = ImageDraw.Draw(im)
    d.ellipse([P(396), P(36), P(406), P(46)], fill=(255, 255, 255))
    # A spiral galaxy, lower left.
    gal, gd = layer((W, H))
    for arm in range(2):
        for k in range(400):
            t = k / 400 * 3.2
            rr = 6 + t * 28
            a = t * 1.9 + arm * math.pi
            x = 120 + rr * math.cos(a) + g.normal(0, 3 + t * 2)
            y = 390 + rr * math.sin(a) * 0.5 + g.normal(0, 2 + t)
            c = (200, 210, 255, 170) if k % 3 else (255, 200, 230, 200)
            gd.ellipse([P(x - 1.4), P(y - 1.4), P(x + 1.4), P(y + 1.4)], fill=c)
    paste_layer(im, gal, blur=0.6)
    core = glow((W, H), P(120, 390), P(30), (255, 240, 210), 1.0)
    im.paste(core, (0, 0), core)
    d = ImageDraw.Draw(im)
    # A little satellite near the blue world.
    sx, sy = 470, 60
    d.rectangle([P(sx - 5), P(sy - 5), P(sx + 5), P(sy + 5)], fill=(220, 210, 150))
    d.rectangle([P(sx - 26), P(sy - 3), P(sx - 8), P(sy + 3)], fill=(80, 110, 200), outline=(200, 200, 220))
    d.rectangle([P(sx + 8), P(sy - 3), P(sx + 26), P(sy + 3)], fill=(80, 110, 200), outline=(200, 200, 220))
    return shrink(im)


# ---------------------------------------------------------------- old map
def old_map():
    w, h = W, H
    yy, xx = np.mgrid[0:h, 0:w] / S
    stain = smooth_noise(w, h, 6, 100, 5)
    edge = np.clip(np.minimum.reduce([xx, 640 - xx, yy, 480 - yy]) / 40, 0, 1)
    paper = np.zeros((h, w, 3))
    paper[:] = (236, 218, 174)
    paper *= (0.86 + 0.18 * stain[..., None]) * (0.7 + 0.3 * edge[..., None])
    # The land: noise lifted around two centres, cut at sea level.
    hgt = smooth_noise(w, h, 5, 101, 5)
    lift = np.maximum.reduce([np.clip(1 - np.hypot((xx - 290) / 240, (yy - 240) / 170), 0, 1), np.clip(1 - np.hypot((xx - 520) / 110, (yy - 370) / 80), 0, 1) * 0.9,
                              np.clip(1 - np.hypot((xx - 600) / 60, (yy - 210) / 60), 0, 1) * 0.8])
    hh = hgt * 0.55 + lift * 0.75
    land = hh > 0.56
    sea_tint = np.array([176, 200, 190.0])
    col = np.where(land[..., None], paper * np.array([0.98, 1.0, 0.86]), paper * 0.55 + sea_tint * 0.45 * (0.7 + 0.3 * edge[..., None]))
    # Coastal shading lines in the sea, following the shore.
    img_land = Image.fromarray((land * 255).astype(np.uint8))
    ring = np.zeros((h, w), bool)
    for k, rad in enumerate([3, 7, 11]):
        grown = np.asarray(img_land.filter(ImageFilter.MaxFilter(P(rad) * 2 + 1))) > 0
        grown2 = np.asarray(img_land.filter(ImageFilter.MaxFilter(P(rad) * 2 + 3))) > 0
        ring |= grown2 & ~grown
    col = np.where(ring[..., None], col * 0.78, col)
    shore = (np.asarray(img_land.filter(ImageFilter.MaxFilter(5))) > 0) & ~land
    col = np.where(shore[..., None], np.array([90, 60, 40.0]), col)
    im = to_img(col)
    d = ImageDraw.Draw(im)
    g = rng(102)
    ink = (80, 56, 36)
    towns = [(200, 250, "Clovertown"), (320, 170, "Mossgate"), (300, 300, "Fernhill"), (500, 350, "Reedport"), (150, 190, "Oakmere"), (380, 240, "Thistle")]
    # Mountains on the high ground, forests lower down.
    marks = []
    for k in range(900):
        x, y = g.uniform(30, 610), g.uniform(30, 450)
        v = hh[P(y), P(x)]
        near_name = any(tx - 10 < x < tx + 84 and abs(y - ty) < 16 for tx, ty, _ in towns)
        if near_name or not land[P(y), P(x)] or any(abs(x - a) < 16 and abs(y - b) < 12 for a, b in marks):
            continue
        marks.append((x, y))
        if v > 0.84:
            d.polygon([P(x - 10, y + 6), P(x, y - 10), P(x + 10, y + 6)], fill=(214, 196, 156), outline=ink)
            d.polygon([P(x, y - 10), P(x + 10, y + 6), P(x + 2, y + 6)], fill=(150, 120, 80))
        elif v > 0.72:
            for dx in (-6, 0, 6):
                d.ellipse([P(x + dx - 4), P(y - 6), P(x + dx + 4), P(y + 2)], fill=(120, 150, 90), outline=ink)
                d.line([P(x + dx), P(y + 2), P(x + dx), P(y + 6)], fill=ink, width=P(1))
    # A river from the hills to the sea.
    pts = [(250, 200), (236, 236), (250, 270), (230, 300), (214, 330), (204, 352)]
    d.line([P(*p) for p in pts], fill=(90, 130, 170), width=P(3), joint="curve")
    # Towns with names.
    f_town = font(FONT_SERIF, 11 * S)
    for x, y, name in towns:
        if land[P(y), P(x)]:
            d.ellipse([P(x - 4), P(y - 4), P(x + 4), P(y + 4)], fill=(180, 50, 40), outline=ink)
            d.text(P(x + 7, y - 2), name, font=f_town, fill=ink, anchor="lm")
    # The route to the treasure.
    route = [(200, 250), (240, 270), (290, 262), (330, 290), (370, 320), (420, 330), (470, 352)]
    for i in range(len(route) - 1):
        (x1, y1), (x2, y2) = route[i], route[i + 1]
        n = int(math.hypot(x2 - x1, y2 - y1) / 8)
        for j in range(n):
            if j % 2 == 0:
                d.line([P(x1 + (x2 - x1) * j / n), P(y1 + (y2 - y1) * j / n), P(x1 + (x2 - x1) * (j + 1) / n), P(y1 + (y2 - y1) * (j + 1) / n)], fill=(170, 40, 40), width=P(2))
    d.line([P(512), P(360), P(528), P(376)], fill=(190, 30, 30), width=P(4))
    d.line([P(528), P(360), P(512), P(376)], fill=(190, 30, 30), width=P(4))
    # Compass rose in the lower-left sea.
    cx, cy = 86, 400
    for k in range(8):
        a = k * math.pi / 4 - math.pi / 2
        l = 44 if k % 2 == 0 else 26
        p1 = (cx + l * math.cos(a), cy + l * math.sin(a))
        p2 = (cx + 8 * math.cos(a + math.pi / 2), cy + 8 * math.sin(a + math.pi / 2))
        p3 = (cx + 8 * math.cos(a - math.pi / 2), cy + 8 * math.sin(a - math.pi / 2))
        d.polygon([P(*p1), P(*p2), P(cx, cy)], fill=(240, 226, 190), outline=ink)
        d.polygon([P(*p1), P(*p3), P(cx, cy)], fill=(120, 80, 50), outline=ink)
    d.ellipse([P(cx - 30), P(cy - 30), P(cx + 30), P(cy + 30)], outline=ink, width=P(1))
    f_c = font(FONT_SERIF_BOLD, 12 * S)
    for lab, (dx, dy) in zip("NESW", [(0, -54), (54, 0), (0, 54), (-54, 0)]):
        d.text(P(cx + dx, cy + dy), lab, font=f_c, fill=ink, anchor="mm")
    # A ship in the north-east sea and a sea serpent in the west.
    sx, sy = 530, 110
    d.polygon([P(sx - 30, sy), P(sx + 30, sy), P(sx + 22, sy + 12), P(sx - 22, sy + 12)], fill=(130, 90, 50), outline=ink)
    for mx, mh in [(-10, 40), (12, 32)]:
        d.line([P(sx + mx), P(sy), P(sx + mx), P(sy - mh)], fill=ink, width=P(2))
        d.chord([P(sx + mx - 12), P(sy - mh + 2), P(sx + mx + 12), P(sy - 4)], 270, 90, fill=(246, 236, 210), outline=ink)
    d.polygon([P(sx - 10, sy - 42), P(sx + 4, sy - 38), P(sx - 10, sy - 34)], fill=(180, 50, 40))
    for k in range(4):
        d.arc([P(sx - 40 + k * 20), P(sy + 10), P(sx - 24 + k * 20), P(sy + 18)], 0, 180, fill=ink, width=P(1))
    px, py = 60, 150
    for k in range(3):
        d.arc([P(px + k * 26 - 12), P(py - 14), P(px + k * 26 + 12), P(py + 14)], 180, 360, fill=(60, 120, 100), width=P(6))
    d.ellipse([P(px + 66), P(py - 22), P(px + 86), P(py - 6)], fill=(60, 120, 100))
    d.ellipse([P(px + 76), P(py - 18), P(px + 80), P(py - 14)], fill=(250, 240, 200))
    # A whale spouting in the southern sea.
    wx, wy = 300, 428
    d.chord([P(wx - 34), P(wy - 18), P(wx + 30), P(wy + 14)], 180, 360, fill=(90, 110, 120), outline=ink)
    d.polygon([P(wx - 32, wy - 2), P(wx - 50, wy - 16), P(wx - 46, wy + 2)], fill=(90, 110, 120), outline=ink)
    d.ellipse([P(wx + 14), P(wy - 10), P(wx + 18), P(wy - 6)], fill=ink)
    for a in (-0.5, 0, 0.5):
        d.line([P(wx + 6), P(wy - 18), P(wx + 6 + 14 * math.sin(a)), P(wy - 34)], fill=(90, 130, 170), width=P(1.5))
    # Wave marks in the open sea.
    for k in range(90):
        x, y = g.uniform(40, 600), g.uniform(40, 440)
        if land[P(y), P(x)] or ring[P(y), P(x)]:
            continue
        d.arc([P(x), P(y), P(x + 10), P(y + 5)], 200, 340, fill=(110, 120, 110), width=P(1))
    # Cartouche with the title, top left.
    d.rounded_rectangle([P(20), P(20), P(236), P(70)], P(6), fill=(246, 232, 196), outline=ink, width=P(2))
    d.rounded_rectangle([P(26), P(26), P(230), P(64)], P(4), outline=ink, width=P(1))
    d.text(P(128, 45), "Isle of Tilora", font=font(FONT_SERIF_BOLD, 20 * S), fill=ink, anchor="mm")
    # Frame with a grid reference along the border.
    d.rectangle([P(4), P(4), P(636), P(476)], outline=ink, width=P(2))
    d.rectangle([P(10), P(10), P(630), P(470)], outline=ink, width=P(1))
    f_g = font(FONT_SERIF_BOLD, 10 * S)
    for k in range(4):
        d.text(P(80 + k * 160, 7), "ABCD"[k], font=f_g, fill=ink, anchor="mm")
        d.text(P(80 + k * 160, 473), "ABCD"[k], font=f_g, fill=ink, anchor="mm")
        d.text(P(7, 60 + k * 120), "1234"[k], font=f_g, fill=ink, anchor="mm")
        d.text(P(633, 60 + k * 120), "1234"[k], font=f_g, fill=ink, anchor="mm")
    d.text(P(560, 456), "scale of leagues", font=font(FONT_SERIF, 9 * S), fill=ink, anchor="mm")
    for k in range(5):
        d.rectangle([P(520 + k * 16), P(440), P(536 + k * 16), P(446)], fill=ink if k % 2 == 0 else (240, 226, 190), outline=ink)
    return shrink(im)


# ---------------------------------------------------------------- stained glass
def stained_glass():
    g = rng(110)
    cell = 26
    nx, ny = 640 // cell + 2, 480 // cell + 2
    seeds = np.array([((i + 0.5 + g.uniform(-0.4, 0.4)) * cell - cell, (j + 0.5 + g.uniform(-0.4, 0.4)) * cell - cell)
                      for j in range(ny) for i in range(nx)])
    yy, xx = np.mgrid[0:H, 0:W] / S
    label = np.zeros((H, W), np.int32)
    best = np.full((H, W), 1e9)
    reach = cell * 2.2
    for k, (sx, sy) in enumerate(seeds):
        # The seeds sit on a jittered grid, so only a small window around each can be nearest to it.
        x0, x1 = max(0, P(sx - reach)), min(W, P(sx + reach))
        y0, y1 = max(0, P(sy - reach)), min(H, P(sy + reach))
        if x0 >= x1 or y0 >= y1:
            continue
        dist = (xx[y0:y1, x0:x1] - sx) ** 2 + (yy[y0:y1, x0:x1] - sy) ** 2
        win_best = best[y0:y1, x0:x1]
        closer = dist < win_best
        win_best[closer] = dist[closer]
        label[y0:y1, x0:x1][closer] = k
    # What the window shows, as regions with their own glass colour: sky, sun, two tulips, a bird, hills.
    region = np.where(yy < 170, 0, 1)
    hill = 370 + 26 * np.sin(xx / 80) - np.clip((xx - 300) / 8, 0, 20)
    region = np.where(yy > hill, 8, region)
    region = np.where(yy > hill + 56, 9, region)
    sun = np.hypot(xx - 510, yy - 96)
    region = np.where(sun < 96, 3, region)
    region = np.where(sun < 62, 2, region)
    def tulip(cx, cy, rx, ry, cup, stem_to):
        nonlocal region
        region = np.where((np.abs(xx - cx) < 6) & (yy > cy) & (yy < stem_to), 5, region)
        for lx, ly, ang in [(cx - 34, cy + 150, 0.5), (cx + 34, cy + 120, -0.5)]:
            u = (xx - lx) * math.cos(ang) - (yy - ly) * math.sin(ang)
            v = (xx - lx) * math.sin(ang) + (yy - ly) * math.cos(ang)
            region = np.where((u / 14) ** 2 + (v / 52) ** 2 < 1, 6, region)
        inside = ((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2 < 1
        crown = (yy < cy - ry * 0.2) & (np.abs(((xx - cx) / rx * 1.5) % 1 - 0.5) * 2 > (cy - yy) / ry)
        region = np.where(inside & ~((yy < cy - ry * 0.35) & ~crown), cup, region)
    tulip(190, 190, 58, 70, 4, 430)
    tulip(420, 290, 34, 42, 10, 440)
    # A bird in flight: two curved wings.
    for sgn in (-1, 1):
        u = xx - (320 + sgn * 36)
        region = np.where((np.abs(yy - (110 + 0.012 * u ** 2 - 20)) < 7) & (np.abs(u) < 40), 7, region)
    palette = {0: (50, 90, 180), 1: (96, 150, 214), 2: (252, 214, 70), 3: (246, 150, 50), 4: (214, 40, 64), 5: (50, 130, 60),
               6: (80, 174, 70), 7: (60, 50, 100), 8: (70, 150, 74), 9: (130, 96, 56), 10: (250, 196, 50)}
    key = label * 16 + region
    ukeys, inv = np.unique(key, return_inverse=True)
    inv = inv.reshape(key.shape)
    cols = np.array([palette[k % 16] for k in ukeys], dtype=np.float64) * g.uniform(0.82, 1.12, (len(ukeys), 1))
    img = np.clip(cols[inv], 0, 255)
    # Light through the glass: brighter at each pane's centre.
    img *= (1.12 - 0.22 * np.clip(np.sqrt(best) / cell, 0, 1))[..., None]
    # Lead wherever two panes meet.
    lead = np.zeros((H, W), bool)
    lead[:, 1:] |= inv[:, 1:] != inv[:, :-1]
    lead[1:, :] |= inv[1:, :] != inv[:-1, :]
    la = np.asarray(Image.fromarray((lead * 255).astype(np.uint8)).filter(ImageFilter.MaxFilter(5)))[..., None] / 255.0
    img = img * (1 - la) + np.array([40, 38, 44]) * la
    im = to_img(img)
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, W - 1, H - 1], outline=(40, 38, 44), width=P(8))
    return shrink(im)

PICTURES = {}


def register(name, fn):
    PICTURES[name] = fn


register("numbers.png", numbers)
register("clock.png", clock)
register("patchwork.png", patchwork)
register("mountain_lake.jpg", mountain_lake)
register("seaside.jpg", seaside)
register("sunset.jpg", sunset)
register("night_city.jpg", night_city)
register("お花畑.jpg", flower_field)
register("balloons.jpg", balloons)
register("coral_reef.jpg", coral_reef)
register("planets.jpg", planets)
register("old_map.jpg", old_map)
register("stained_glass.png", stained_glass)


def main(argv):
    wanted = argv[1:] or list(PICTURES)
    for name in wanted:
        path = save_picture(PICTURES[name](), name)
        print(path)


if __name__ == "__main__":
    main(sys.argv)
