"""Particle files (docs/formats/particles.md) and their pictures. The shader
sources under res/shader are written by hand, not generated."""

import os

import draw

PARTICLES = {
    # file: (duration, life, total, rate, blend source, blend destination, position type, texture
    #        [, speed, start size])
    "effect/building_effcet.plist": (0.6, 1.2, 60, 100, 1, 771, 0, "star.png"),
    "effect/help_effect.plist": (-1, 1.5, 20, 12, 770, 1, 1, "spark.png"),
    # The dust of a cleared stone puffs outwards.
    "effect/bomb.plist": (0.2, 1.5, 40, 200, 770, 771, 1, "dust.png", 50, 48),
    "effect/use_diamonds_a_v02.plist": (0.5, 1.0, 30, 60, 770, 1, 0, "spark.png"),
    "effect/use_diamonds_b_v02.plist": (0.5, 1.2, 30, 60, 770, 1, 0, "star.png"),
}

def particle_plist(duration, life, total, rate, source, destination, position, texture, speed=None, size=None):
    def real(v):
        return "<real>%s</real>" % v

    entries = [("duration", real(duration)), ("life", real(life)), ("totalParticles", "<integer>%d</integer>" % total),
               ("emissionRate", real(rate)), ("blendSource", "<integer>%d</integer>" % source),
               ("blendDestination", "<integer>%d</integer>" % destination),
               ("positionType", "<integer>%d</integer>" % position), ("textureFileName", "<string>%s</string>" % texture)]
    if speed is not None:
        entries += [("speed", real(speed)), ("startSize", real(size))]
    body = "\n".join("  <key>%s</key>%s" % kv for kv in entries)
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n%s\n</dict></plist>\n' % body


def premultiplied(img):
    pixels = [(r * a // 255, g * a // 255, b * a // 255, a) for r, g, b, a in img.getdata()]
    out = img.copy()
    out.putdata(pixels)
    return out


def write_all(root):
    folder = os.path.join(root, "effect")
    os.makedirs(folder, exist_ok=True)
    for path, values in PARTICLES.items():
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(particle_plist(*values))
    draw.star(32, (255, 240, 150, 255)).save(os.path.join(folder, "star.png"), optimize=True)
    draw.glow(32, (255, 255, 220, 255)).save(os.path.join(folder, "spark.png"), optimize=True)
    # Drawn with (one, one minus source alpha): its colours carry their alpha.
    premultiplied(draw.glow(32, (150, 130, 100, 255))).save(os.path.join(folder, "dust.png"), optimize=True)
