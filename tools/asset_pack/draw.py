"""Drawing helpers: isometric tiles and blocks, plants, animals, people and
icons, all from plain shapes so the pack can be regenerated exactly."""

import os

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = os.path.join(os.path.dirname(__file__), "..", "..", "res", "UI", "GROBOLD.ttf")


def font(size):
    return ImageFont.truetype(FONT_FILE, size)


def canvas(w, h, fill=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), fill)


def shade(color, factor):
    r, g, b = color[:3]
    a = color[3] if len(color) > 3 else 255
    return (min(255, int(r * factor)), min(255, int(g * factor)), min(255, int(b * factor)), a)


def outline(color):
    return shade(color, 0.55)


def diamond(d, cx, cy, w, h, fill, line=None):
    pts = [(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)]
    d.polygon(pts, fill=fill, outline=line)


def iso_tile(w, h, color, speckle=None, seed=1, edged=True):
    """A ground diamond filling the picture, lit from the top-left. An
    edged tile has a dark rim and a lighter top, so each tile shows on its
    own; an edgeless one is one even colour to its corners, speckled almost
    to its edges, so neighbours run together into one ground."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    if edged:
        diamond(d, w / 2, h / 2, w - 1, h - 1, color, outline(color))
        diamond(d, w / 2, h / 2 - h * 0.04, w * 0.8, h * 0.8, shade(color, 1.08))
    else:
        # A few pixels past the true edges (clipped at the picture's sides),
        # so neighbours overlap: a filtered edge that met its neighbour's
        # exactly would let what lies below show through as a seam.
        diamond(d, w / 2, h / 2, w + 12, h + 6, color)
    reach = 0.8 if edged else 0.92
    if speckle:
        step = max(4, w // 12)
        margin = step if edged else step // 2
        n = seed
        for y in range(margin, h - margin, step // 2 + 1):
            for x in range(margin, w - margin, step):
                n = (n * 1103515245 + 12345) & 0x7FFFFFFF
                # Edgeless speckles wander off the rows, so no lattice shows.
                jx, jy = (0, 0) if edged else ((n >> 8) % step - step // 2, (n >> 16) % 5 - 2)
                px, py = x + jx, y + jy
                if n % 3 == 0 and abs(px - w / 2) / (w / 2) + abs(py - h / 2) / (h / 2) < reach:
                    d.ellipse((px, py, px + 3, py + 2), fill=speckle)
    return img


def iso_block(d, cx, base_y, w, depth_h, wall_h, color, roof=None, roof_h=None):
    """A box standing on a diamond footprint centred at (cx, base_y): left
    wall darker, right wall lighter, and either a flat top or a hip roof."""
    half_w, half_h = w / 2, depth_h / 2
    bottom = (cx, base_y + half_h)
    left = (cx - half_w, base_y)
    right = (cx + half_w, base_y)
    top = (cx, base_y - half_h)
    up = lambda p, dy: (p[0], p[1] - dy)
    d.polygon([left, bottom, up(bottom, wall_h), up(left, wall_h)], fill=shade(color, 0.75),
              outline=outline(color))
    d.polygon([bottom, right, up(right, wall_h), up(bottom, wall_h)], fill=shade(color, 1.0),
              outline=outline(color))
    if roof is None:
        d.polygon([up(left, wall_h), up(bottom, wall_h), up(right, wall_h), up(top, wall_h)],
                  fill=shade(color, 1.2), outline=outline(color))
        return
    # The ridge stays above the roof's back corner, or the corner pokes out.
    rh = max(roof_h if roof_h is not None else w * 0.3, half_h * 1.25)
    eave = w * 0.06
    l, b, r, t = (up((left[0] - eave, left[1]), wall_h), up((bottom[0], bottom[1] + eave / 2), wall_h),
                  up((right[0] + eave, right[1]), wall_h), up((top[0], top[1] - eave / 2), wall_h))
    ridge_a = (cx - half_w * 0.35, base_y - wall_h - rh)
    ridge_b = (cx + half_w * 0.35, base_y - wall_h - rh)
    d.polygon([t, r, ridge_b, ridge_a], fill=shade(roof, 0.85), outline=outline(roof))
    d.polygon([l, t, ridge_a], fill=shade(roof, 0.7), outline=outline(roof))
    d.polygon([l, b, ridge_b, ridge_a], fill=shade(roof, 1.0), outline=outline(roof))
    d.polygon([b, r, ridge_b], fill=shade(roof, 1.2), outline=outline(roof))


def door(d, x, y, w, h, color=(110, 70, 40, 255)):
    d.rectangle((x, y, x + w, y + h), fill=color, outline=outline(color))
    d.line((x + w / 2, y, x + w / 2, y + h), fill=outline(color))


def window(d, x, y, w, h):
    d.rectangle((x, y, x + w, y + h), fill=(170, 215, 240, 255), outline=(80, 60, 40, 255))
    d.line((x + w / 2, y, x + w / 2, y + h), fill=(80, 60, 40, 255))


def building(w, h, wall, roof, shop=False, chimney=False, flat=False):
    """A farm building filling a picture of w x h, footprint at the bottom."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    depth = w * 0.5
    base = h - depth / 2 - 2
    diamond(d, w / 2, base, w - 2, depth - 2, (120, 170, 80, 255))
    bw = w * 0.82
    wall_h = h * 0.32
    iso_block(d, w / 2, base - 4, bw, bw * 0.5, wall_h, wall, None if flat else roof, h * 0.22)
    door(d, w / 2 + bw * 0.08, base - 4 + bw * 0.1 - wall_h * 0.55, bw * 0.12, wall_h * 0.5)
    window(d, w / 2 - bw * 0.3, base - 4 - wall_h * 0.55, bw * 0.1, wall_h * 0.28)
    window(d, w / 2 + bw * 0.27, base - 4 - wall_h * 0.5, bw * 0.1, wall_h * 0.28)
    if chimney:
        d.rectangle((w * 0.62, h * 0.12, w * 0.68, h * 0.3), fill=(150, 80, 60, 255),
                    outline=(80, 40, 30, 255))
    if shop:
        for i in range(5):
            c = (220, 60, 60, 255) if i % 2 == 0 else (250, 250, 240, 255)
            x0 = w * 0.2 + i * w * 0.12
            d.polygon([(x0, base - wall_h), (x0 + w * 0.12, base - wall_h + w * 0.03),
                       (x0 + w * 0.12, base - wall_h + w * 0.09), (x0, base - wall_h + w * 0.06)], fill=c)
    if flat:
        d.rectangle((w * 0.4, h * 0.08, w * 0.5, base - wall_h - 4), fill=shade(roof, 0.8),
                    outline=outline(roof))
        d.ellipse((w * 0.36, h * 0.02, w * 0.54, h * 0.12), fill=(235, 235, 235, 200))
    return img


def silo_tower(w, h, wall, roof):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    cx = w / 2
    diamond(d, cx, h - w * 0.2, w - 2, w * 0.4, (120, 170, 80, 255))
    r = w * 0.3
    top, bottom = h * 0.25, h - w * 0.2
    d.rectangle((cx - r, top, cx + r, bottom), fill=wall, outline=outline(wall))
    d.rectangle((cx - r, top, cx - r * 0.3, bottom), fill=shade(wall, 0.8))
    d.ellipse((cx - r, bottom - r * 0.5, cx + r, bottom + r * 0.5), fill=shade(wall, 0.8))
    for i in range(1, 5):
        y = top + (bottom - top) * i / 5
        d.line((cx - r, y, cx + r, y), fill=outline(wall), width=2)
    d.pieslice((cx - r * 1.1, top - r, cx + r * 1.1, top + r), 180, 360, fill=roof, outline=outline(roof))
    return img


def soil_patch(w, h):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    diamond(d, w / 2, h / 2, w - 2, h - 2, (130, 85, 50, 255), (80, 50, 30, 255))
    for i in range(1, 4):
        f = i / 4
        d.line((w * f * 0.5, h * 0.5 + h * f * 0.5 - h / 2 + h * 0.25, w * 0.5 + w * f * 0.5,
                h * f * 0.5), fill=(100, 65, 40, 255), width=3)
    return img


def plant(w, h, kind, stage):
    """A crop at a growth stage 0 (sprout) .. 2 (ripe)."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    base = h - 4
    stem = (70, 150, 50, 255)
    tall = h * (0.35 + 0.3 * stage)
    for i, x in enumerate((w * 0.25, w * 0.5, w * 0.75)):
        top = base - tall * (0.9 + 0.1 * (i % 2))
        if kind == "wheat":
            d.line((x, base, x, top), fill=stem, width=3)
            if stage == 2:
                for k in range(4):
                    d.ellipse((x - 5, top + k * 7, x + 5, top + k * 7 + 9), fill=(230, 190, 70, 255),
                              outline=(170, 130, 40, 255))
        elif kind == "corn":
            d.line((x, base, x, top), fill=stem, width=5)
            d.polygon([(x, base - tall * 0.5), (x - 14, base - tall * 0.3), (x, base - tall * 0.4)], fill=stem)
            if stage == 2:
                d.ellipse((x + 2, top + 10, x + 14, top + 36), fill=(245, 210, 60, 255),
                          outline=(180, 140, 30, 255))
        elif kind == "soybean":
            d.ellipse((x - 14, base - tall, x + 14, base), fill=(90, 160, 60, 255),
                      outline=(50, 100, 30, 255))
            if stage == 2:
                d.ellipse((x - 4, base - tall * 0.6, x + 8, base - tall * 0.3), fill=(200, 210, 110, 255))
        elif kind == "sugarcane":
            d.line((x, base, x, top), fill=(120, 170, 70, 255), width=7)
            for k in range(3):
                y = base - (k + 1) * tall / 4
                d.line((x - 4, y, x + 4, y), fill=(70, 110, 40, 255), width=2)
            d.polygon([(x, top), (x - 12, top + 16), (x, top + 8), (x + 12, top + 16)], fill=stem)
        elif kind == "carrot":
            d.polygon([(x, base - tall), (x - 10, base - tall * 0.3), (x + 10, base - tall * 0.3)], fill=stem)
            if stage == 2:
                d.polygon([(x - 8, base - 10), (x + 8, base - 10), (x, base + 2)], fill=(240, 130, 40, 255))
        else:  # indigo
            d.line((x, base, x, top), fill=stem, width=3)
            if stage >= 1:
                for k in range(3):
                    d.ellipse((x - 6, top + k * 8, x + 6, top + k * 8 + 8), fill=(80, 70, 200, 255))
    return img


def tree(w, h, canopy, big):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    cx = w / 2
    d.ellipse((cx - w * 0.3, h - h * 0.12, cx + w * 0.3, h - 2), fill=(40, 80, 30, 90))
    d.rectangle((cx - w * 0.06, h * 0.5, cx + w * 0.06, h * 0.93), fill=(120, 80, 45, 255),
                outline=(70, 45, 25, 255))
    blobs = [(0.5, 0.3, 0.33), (0.32, 0.42, 0.22), (0.68, 0.42, 0.22)] if big else [(0.5, 0.4, 0.3)]
    for bx, by, br in blobs:
        r = w * br
        d.ellipse((w * bx - r, h * by - r, w * bx + r, h * by + r), fill=canopy, outline=outline(canopy))
        d.ellipse((w * bx - r * 0.6, h * by - r * 0.8, w * bx + r * 0.2, h * by - r * 0.1),
                  fill=shade(canopy, 1.2))
    return img


def stone(w, h, count):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    grey = (150, 150, 145, 255)
    spots = [(0.5, 0.6, 0.4)] if count == 1 else [(0.35, 0.62, 0.3), (0.65, 0.55, 0.32), (0.5, 0.75, 0.22)][:count]
    for sx, sy, sr in spots:
        rx, ry = w * sr, h * sr * 0.8
        d.ellipse((w * sx - rx, h * sy - ry, w * sx + rx, h * sy + ry), fill=grey, outline=outline(grey))
        d.ellipse((w * sx - rx * 0.6, h * sy - ry * 0.8, w * sx + rx * 0.1, h * sy - ry * 0.2),
                  fill=shade(grey, 1.25))
    return img


def pond(w, h):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.ellipse((2, h * 0.15, w - 2, h - 2), fill=(150, 120, 80, 255))
    d.ellipse((w * 0.06, h * 0.2, w * 0.94, h * 0.92), fill=(70, 140, 210, 255))
    d.ellipse((w * 0.25, h * 0.35, w * 0.55, h * 0.5), fill=(140, 200, 240, 255))
    d.ellipse((w * 0.65, h * 0.55, w * 0.8, h * 0.65), fill=(60, 150, 60, 255))
    return img


def chicken(w, h):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.line((w * 0.42, h * 0.75, w * 0.4, h * 0.95), fill=(230, 150, 40, 255), width=3)
    d.line((w * 0.58, h * 0.75, w * 0.6, h * 0.95), fill=(230, 150, 40, 255), width=3)
    d.ellipse((w * 0.15, h * 0.35, w * 0.8, h * 0.82), fill=(250, 250, 245, 255), outline=(160, 160, 150, 255))
    d.ellipse((w * 0.55, h * 0.15, w * 0.88, h * 0.48), fill=(250, 250, 245, 255), outline=(160, 160, 150, 255))
    d.polygon([(w * 0.62, h * 0.16), (w * 0.7, h * 0.04), (w * 0.78, h * 0.16)], fill=(220, 40, 40, 255))
    d.polygon([(w * 0.86, h * 0.28), (w * 0.98, h * 0.32), (w * 0.86, h * 0.36)], fill=(240, 170, 40, 255))
    d.ellipse((w * 0.72, h * 0.24, w * 0.77, h * 0.29), fill=(20, 20, 20, 255))
    return img


def quadruped(w, h, body, spots=None, snout=None):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    for lx in (0.25, 0.38, 0.6, 0.72):
        d.rectangle((w * lx, h * 0.65, w * lx + w * 0.07, h * 0.95), fill=shade(body, 0.8))
    d.ellipse((w * 0.12, h * 0.3, w * 0.82, h * 0.75), fill=body, outline=outline(body))
    if spots:
        d.ellipse((w * 0.3, h * 0.38, w * 0.45, h * 0.52), fill=spots)
        d.ellipse((w * 0.55, h * 0.5, w * 0.68, h * 0.62), fill=spots)
    d.ellipse((w * 0.68, h * 0.2, w * 0.98, h * 0.55), fill=body, outline=outline(body))
    d.ellipse((w * 0.8, h * 0.28, w * 0.85, h * 0.33), fill=(20, 20, 20, 255))
    d.ellipse((w * 0.84, h * 0.38, w * 0.99, h * 0.52), fill=snout or shade(body, 0.9))
    d.polygon([(w * 0.7, h * 0.22), (w * 0.72, h * 0.08), (w * 0.78, h * 0.2)], fill=shade(body, 0.85))
    return img


def person(w, h, shirt, hair, hat=None):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    cx = w / 2
    d.rectangle((cx - w * 0.14, h * 0.7, cx - w * 0.03, h * 0.97), fill=(60, 70, 120, 255))
    d.rectangle((cx + w * 0.03, h * 0.7, cx + w * 0.14, h * 0.97), fill=(60, 70, 120, 255))
    d.rounded_rectangle((cx - w * 0.22, h * 0.38, cx + w * 0.22, h * 0.74), radius=8, fill=shirt,
                        outline=outline(shirt))
    d.ellipse((cx - w * 0.18, h * 0.1, cx + w * 0.18, h * 0.38), fill=(245, 205, 170, 255),
              outline=(170, 130, 100, 255))
    d.pieslice((cx - w * 0.19, h * 0.08, cx + w * 0.19, h * 0.3), 180, 360, fill=hair)
    d.ellipse((cx - w * 0.08, h * 0.22, cx - w * 0.04, h * 0.25), fill=(20, 20, 20, 255))
    d.ellipse((cx + w * 0.04, h * 0.22, cx + w * 0.08, h * 0.25), fill=(20, 20, 20, 255))
    d.arc((cx - w * 0.07, h * 0.25, cx + w * 0.07, h * 0.33), 20, 160, fill=(150, 60, 60, 255), width=2)
    if hat:
        d.ellipse((cx - w * 0.3, h * 0.08, cx + w * 0.3, h * 0.16), fill=hat, outline=outline(hat))
        d.rectangle((cx - w * 0.16, h * 0.0, cx + w * 0.16, h * 0.12), fill=hat, outline=outline(hat))
    return img


def scarecrow(w, h):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    cx = w / 2
    d.rectangle((cx - 4, h * 0.3, cx + 4, h * 0.98), fill=(130, 90, 50, 255))
    d.rectangle((w * 0.1, h * 0.42, w * 0.9, h * 0.47), fill=(130, 90, 50, 255))
    d.rounded_rectangle((cx - w * 0.22, h * 0.38, cx + w * 0.22, h * 0.7), radius=6,
                        fill=(200, 60, 50, 255), outline=(120, 30, 25, 255))
    d.ellipse((cx - w * 0.17, h * 0.14, cx + w * 0.17, h * 0.38), fill=(235, 200, 130, 255),
              outline=(150, 120, 70, 255))
    d.polygon([(cx - w * 0.3, h * 0.17), (cx, h * 0.0), (cx + w * 0.3, h * 0.17)], fill=(160, 120, 60, 255))
    d.ellipse((cx - w * 0.08, h * 0.23, cx - w * 0.03, h * 0.27), fill=(20, 20, 20, 255))
    d.ellipse((cx + w * 0.03, h * 0.23, cx + w * 0.08, h * 0.27), fill=(20, 20, 20, 255))
    return img


def truck(w, h, load):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    body = (60, 120, 200, 255)
    d.rounded_rectangle((w * 0.05, h * 0.35, w * 0.7, h * 0.78), radius=6, fill=(235, 230, 210, 255),
                        outline=(120, 110, 90, 255))
    d.rounded_rectangle((w * 0.68, h * 0.42, w * 0.95, h * 0.78), radius=8, fill=body, outline=outline(body))
    d.rectangle((w * 0.74, h * 0.47, w * 0.9, h * 0.6), fill=(170, 215, 240, 255))
    for x in (0.2, 0.8):
        d.ellipse((w * x - h * 0.12, h * 0.7, w * x + h * 0.12, h * 0.94), fill=(40, 40, 40, 255))
        d.ellipse((w * x - h * 0.05, h * 0.77, w * x + h * 0.05, h * 0.87), fill=(180, 180, 180, 255))
    if load == "box":
        for i in range(3):
            d.rectangle((w * (0.1 + i * 0.18), h * 0.18, w * (0.26 + i * 0.18), h * 0.36),
                        fill=(200, 150, 90, 255), outline=(120, 80, 40, 255))
    elif load == "gold":
        for i in range(4):
            d.ellipse((w * (0.1 + i * 0.13), h * 0.2, w * (0.24 + i * 0.13), h * 0.36),
                      fill=(250, 210, 50, 255), outline=(170, 130, 20, 255))
    return img


def butterfly(w, h, wing):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.ellipse((w * 0.05, h * 0.1, w * 0.5, h * 0.6), fill=wing, outline=outline(wing))
    d.ellipse((w * 0.5, h * 0.1, w * 0.95, h * 0.6), fill=wing, outline=outline(wing))
    d.ellipse((w * 0.15, h * 0.5, w * 0.48, h * 0.9), fill=shade(wing, 0.85))
    d.ellipse((w * 0.52, h * 0.5, w * 0.85, h * 0.9), fill=shade(wing, 0.85))
    d.rectangle((w * 0.47, h * 0.15, w * 0.53, h * 0.9), fill=(50, 40, 30, 255))
    return img


def construction_box(w, h):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    wood = (200, 150, 90, 255)
    iso_block(d, w / 2, h * 0.62, w * 0.9, w * 0.45, h * 0.35, wood)
    for f in (0.3, 0.7):
        d.line((w * 0.05 + w * 0.45 * f, h * 0.62 + w * 0.11 * f, w * 0.05 + w * 0.45 * f,
                h * 0.27 + w * 0.11 * f), fill=outline(wood), width=3)
    d.polygon([(w * 0.2, h * 0.5), (w * 0.45, h * 0.56), (w * 0.45, h * 0.62), (w * 0.2, h * 0.56)],
              fill=(240, 200, 40, 255))
    return img


def signboard(w, h, color, text=None):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rectangle((w * 0.15, h * 0.55, w * 0.2, h * 0.98), fill=(120, 80, 45, 255))
    d.rectangle((w * 0.8, h * 0.55, w * 0.85, h * 0.98), fill=(120, 80, 45, 255))
    d.rounded_rectangle((w * 0.05, h * 0.08, w * 0.95, h * 0.65), radius=8, fill=color, outline=outline(color),
                        width=3)
    if text:
        label(d, w / 2, h * 0.36, text, int(h * 0.13), (255, 255, 240, 255))
    return img


def label(d, cx, cy, text, size, fill=(255, 255, 255, 255), stroke=(60, 40, 20, 255)):
    f = font(max(8, size))
    box = d.textbbox((0, 0), text, font=f, stroke_width=2)
    tw, th = box[2] - box[0], box[3] - box[1]
    d.text((cx - tw / 2 - box[0], cy - th / 2 - box[1]), text, font=f, fill=fill, stroke_width=2,
           stroke_fill=stroke)


def icon(size, color, text, shape="circle", picture=None):
    """An item icon: a coloured badge, an optional picture, its short name."""
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    m = size * 0.06
    if shape == "circle":
        d.ellipse((m, m, size - m, size - m), fill=color, outline=outline(color), width=3)
        d.ellipse((size * 0.22, size * 0.14, size * 0.5, size * 0.34), fill=shade(color, 1.3))
    else:
        d.rounded_rectangle((m, m, size - m, size - m), radius=size // 6, fill=color,
                            outline=outline(color), width=3)
    if picture is not None:
        pic = picture.copy()
        pic.thumbnail((int(size * 0.7), int(size * 0.55)))
        img.alpha_composite(pic, (int((size - pic.width) / 2), int(size * 0.1)))
    if text:
        label(d, size / 2, size * (0.8 if picture is not None else 0.5), text,
              int(size * (0.2 if len(text) > 4 else 0.26)))
    return img


def button(w, h, color, text=None, radius=None):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    r = radius if radius is not None else min(w, h) // 3
    d.rounded_rectangle((1, 3, w - 2, h - 1), radius=r, fill=shade(color, 0.6))
    d.rounded_rectangle((1, 1, w - 2, h - 4), radius=r, fill=color, outline=outline(color), width=2)
    d.rounded_rectangle((w * 0.1, 4, w * 0.9, h * 0.4), radius=r // 2, fill=shade(color, 1.2))
    if text:
        label(d, w / 2, h / 2 - 2, text, int(h * 0.4))
    return img


def panel(w, h, color, border=(120, 80, 40, 255)):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((1, 1, w - 2, h - 2), radius=min(w, h) // 8, fill=color, outline=border, width=4)
    return img


def arrow(w, h, color, direction="down"):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    pts = {"down": [(w * 0.3, 0), (w * 0.7, 0), (w * 0.7, h * 0.5), (w * 0.95, h * 0.5), (w * 0.5, h),
                    (w * 0.05, h * 0.5), (w * 0.3, h * 0.5)],
           "right": [(0, h * 0.3), (w * 0.5, h * 0.3), (w * 0.5, h * 0.05), (w, h * 0.5), (w * 0.5, h * 0.95),
                     (w * 0.5, h * 0.7), (0, h * 0.7)],
           "left": [(w, h * 0.3), (w * 0.5, h * 0.3), (w * 0.5, h * 0.05), (0, h * 0.5), (w * 0.5, h * 0.95),
                    (w * 0.5, h * 0.7), (w, h * 0.7)]}[direction]
    d.polygon(pts, fill=color, outline=outline(color))
    return img


def star(size, color):
    import math
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    pts = []
    for i in range(10):
        r = size * (0.48 if i % 2 == 0 else 0.2)
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((size / 2 + r * math.cos(a), size / 2 + r * math.sin(a)))
    d.polygon(pts, fill=color, outline=outline(color))
    return img


def dot(size, fill, rim):
    """A round marker with a dark rim, which reads on grass and on soil alike."""
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse((1, 1, size - 2, size - 2), fill=fill, outline=rim, width=max(2, size // 7))
    return img


def glow(size, color):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    steps = 8
    for i in range(steps):
        r = size / 2 * (1 - i / steps)
        a = int(40 + 200 * i / steps)
        d.ellipse((size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r), fill=color[:3] + (a,))
    return img


def paste(page, img, x, y):
    page.alpha_composite(img, (int(x), int(y)))
