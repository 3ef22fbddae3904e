#!/usr/bin/env python3
"""Writes the particle systems (docs/particle-format.md) and the particle pictures they use.

Run by the asset build as `python3 particles.gen.py OUTDIR`; writes OUTDIR/anim/<file>.plist and the
textures as OUTDIR/art/<folder>/<picture>.svg next to them (a texture name is relative to its plist's
folder). Bursts are finite (they remove themselves); the trail and the fishing bubbles run forever.
"""

import os
import sys
from xml.sax.saxutils import escape

from artlib import GOLD, SKY, WHITE, circle, star, svg

TEXTURES = {
    "animation/particle_star.png": svg(32, 32, star(16, 16, 15, WHITE, None, inner=0.42)),
    "animation/particle_spark.png": svg(32, 32, star(16, 16, 15, WHITE, None, inner=0.22, n=4)),
    "animation/particle_dot.png": svg(32, 32, '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff"/>'
                                      '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
                                      '<circle cx="16" cy="16" r="16" fill="url(#g)"/>'),
    "animation/particle_confetti.png": svg(16, 24, '<rect x="1" y="1" width="14" height="22" rx="3" fill="#fff"/>'),
    "Minigames/Fishing/particle_bubble.png": svg(32, 32, circle(16, 16, 13, WHITE, SKY, 2.5, ' fill-opacity="0.35"') +
                                                 circle(11, 11, 3, WHITE, None)),
    "Minigames/HitMouse/particle_burst.png": svg(32, 32, circle(16, 16, 14, WHITE, None, ' opacity="0.9"')),
    "Minigames/HitMouse/particle_star.png": svg(32, 32, star(16, 16, 15, GOLD, None)),
}


def burst(texture, count, colour, end_colour, speed=180, life=0.8, size=22, end_size=6, gravity=(0, -260),
          angle=90, spread=180, duration=0.1, additive=True, spin=0, **more):
    p = {"textureFileName": texture, "maxParticles": count, "duration": duration, "emitterMode": "gravity",
         "emissionRate": count / max(duration, 0.05), "life": life, "lifeVariance": life * 0.3,
         "angle": angle, "angleVariance": spread, "speed": speed, "speedVariance": speed * 0.35,
         "gravity": f"{{{gravity[0]},{gravity[1]}}}", "startColor": colour, "startColorVariance": "{0.1,0.1,0.1,0}",
         "endColor": end_colour, "startSize": size, "startSizeVariance": size * 0.3, "endSize": end_size,
         "startSpin": 0, "startSpinVariance": spin, "endSpin": spin * 2, "endSpinVariance": spin,
         "blendAdditive": additive, "autoRemoveOnFinish": True}
    p.update(more)
    return p


GOLDEN = "{1,0.85,0.3,1}"
FADE_GOLD = "{1,0.95,0.6,0}"
CONFETTI = "{0.95,0.5,0.4,1}"
CONFETTI_VAR = "{0.4,0.4,0.4,0}"

SYSTEMS = {
    "animation/effect_wancheng.plist": burst("particle_star.png", 40, GOLDEN, FADE_GOLD, 220, 0.9, 26, 8),
    "animation/effect_jiesuo.plist": burst("particle_confetti.png", 60, CONFETTI, "{1,1,1,0}", 260, 1.4, 18, 12,
                                           (0, -320), spin=360, additive=False, startColorVariance=CONFETTI_VAR),
    "animation/effect_huodedaoju_star2.plist": burst("particle_spark.png", 30, "{1,1,0.8,1}", FADE_GOLD, 60, 1.4, 30, 4,
                                                     (0, 40), duration=0.6, sourcePositionVariance="{120,80}"),
    "animation/effect_star_l.plist": burst("particle_confetti.png", 70, CONFETTI, "{1,1,1,0}", 420, 1.8, 18, 12,
                                           (0, -400), angle=60, spread=15, duration=0.5, spin=360, additive=False,
                                           startColorVariance=CONFETTI_VAR),
    "animation/effect_star_r.plist": burst("particle_confetti.png", 70, CONFETTI, "{1,1,1,0}", 420, 1.8, 18, 12,
                                           (0, -400), angle=120, spread=15, duration=0.5, spin=360, additive=False,
                                           startColorVariance=CONFETTI_VAR),
    "animation/effect_changjingxiaowujian.plist": burst("particle_spark.png", 16, "{1,1,0.9,1}", FADE_GOLD, 120, 0.6, 20, 4,
                                                        (0, 0)),
    "animation/effect_start.plist": burst("particle_star.png", 36, GOLDEN, "{1,1,1,0}", 0, 0.8, 24, 6, (0, 0),
                                          emitterMode="radial", startRadius=20, endRadius=160, rotatePerSecond=90),
    "animation/effect_huaxianwancheng_star.plist": burst("particle_star.png", 24, "{1,1,0.7,1}", FADE_GOLD, 160, 0.7, 20, 4),
    "animation/effect_quanbuwancheng.plist": burst("particle_confetti.png", 90, CONFETTI, "{1,1,1,0}", 340, 1.6, 20, 14,
                                                   (0, -360), duration=0.2, spin=360, additive=False,
                                                   startColorVariance=CONFETTI_VAR),
    "animation/effect_tuowei.plist": burst("particle_dot.png", 60, "{1,1,1,0.8}", "{1,0.9,0.6,0}", 10, 0.5, 18, 2, (0, 0),
                                           duration=-1, spread=180, emissionRate=90, autoRemoveOnFinish=False),
    "Minigames/Fishing/effect_diaoyu_paopao.plist": burst("particle_bubble.png", 40, "{1,1,1,0.9}", "{1,1,1,0}", 60, 5.0,
                                                          20, 28, (0, 10), angle=90, spread=10, duration=-1,
                                                          additive=False, emissionRate=6,
                                                          sourcePositionVariance="{500,0}", autoRemoveOnFinish=False),
    "Minigames/HitMouse/effect_dalaoshu_bao_add.plist": burst("particle_burst.png", 24, "{1,0.95,0.8,1}", "{1,0.6,0.3,0}",
                                                              240, 0.4, 30, 6, (0, 0)),
    "Minigames/HitMouse/effect_dalaoshu_star.plist": burst("particle_star.png", 12, GOLDEN, FADE_GOLD, 200, 0.8, 28, 10,
                                                           (0, -300), angle=90, spread=60, spin=180),
}


def plist(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key, value in values.items():
        lines.append(f"  <key>{escape(key)}</key>")
        if isinstance(value, bool):
            lines.append("  <true/>" if value else "  <false/>")
        elif key == "maxParticles":
            lines.append(f"  <integer>{int(value)}</integer>")
        elif isinstance(value, (int, float)):
            lines.append(f"  <real>{value:g}</real>")
        else:
            lines.append(f"  <string>{escape(str(value))}</string>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    out = sys.argv[1]
    for name, picture in TEXTURES.items():
        path = os.path.join(out, "art", name[:-4] + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(picture)
    for name, values in SYSTEMS.items():
        path = os.path.join(out, "anim", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(plist(values))
    print(f"particles: {len(SYSTEMS)} systems, {len(TEXTURES)} textures")


if __name__ == "__main__":
    main()
