"""The color-vision models against outside implementations, on random colors and severities:
below 1, Machado, Oliveira and Fernandes 2009 as python3-colorspacious gives it ("sRGB1+CVD");
at 1, the two papers' constructions written afresh here with numpy (Viénot, Brettel and Mollon
1999: the plane through black, white and blue; Brettel, Viénot and Mollon 1997: the half-planes
through white and 485 nm, white and 660 nm). Exit 77 without colorspacious.
    deficiency_check.py NOTATION_CHECK [COUNT]"""

import subprocess
import sys

try:
    import numpy as np
    from colorspacious import cspace_convert
except ImportError:
    print("colorspacious: not installed, skipped")
    sys.exit(77)

tool = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
rng = np.random.default_rng(7)
colors = rng.integers(0, 256, (count, 3))
severities = rng.random(count) * 0.9999
severities[: count // 4] = 1.0
severities[count // 4 : count // 4 + 11] = np.arange(11) / 10  # the tabulated ones

lines = "\n".join("%d %d %d %.17g" % (*c, s) for c, s in zip(colors, severities))
got = subprocess.run([tool, "deficiency"], input=lines, capture_output=True, text=True,
                     check=True).stdout.split()

# Linear sRGB (CSS Color 4) to Smith and Pokorny's LMS, as the papers use it.
SRGB = np.array([[506752 / 1228815, 87881 / 245763, 12673 / 70218],
                 [87098 / 409605, 175762 / 245763, 12673 / 175545],
                 [7918 / 409605, 87881 / 737289, 1001167 / 1053270]])
LMS_XYZ = np.array([[0.15514, 0.54312, -0.03286], [-0.15514, 0.45684, 0.03286], [0, 0, 0.00801]])
T = LMS_XYZ @ SRGB
T_INV = np.linalg.inv(T)


def onto(normal, axis):
    p = np.eye(3)
    p[axis] = -normal / normal[axis]
    p[axis, axis] = 0
    return p


white = T @ [1, 1, 1]
plane = np.cross(white, T @ [0, 0, 1])
VIENOT = [T_INV @ onto(plane, axis) @ T for axis in (0, 1)]
wing485, wing660 = LMS_XYZ @ [0.05795, 0.16930, 0.61620], LMS_XYZ @ [0.16490, 0.06100, 0.0]
separation = np.cross(white, [0, 0, 1])
if separation @ wing485 < 0:
    wing485, wing660 = wing660, wing485
H1, H2 = onto(np.cross(white, wing485), 2), onto(np.cross(white, wing660), 2)


def linear(c):
    c = c / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def hex8(lin):
    lin = np.clip(lin, 0, 1)
    s = np.where(lin > 0.0031308, 1.055 * lin ** (1 / 2.4) - 0.055, 12.92 * lin)
    return "#%02X%02X%02X" % tuple(int(np.floor(v * 255 + 0.5)) for v in s)


names = ["protanomaly", "deuteranomaly", "tritanomaly"]
moved = 0
for i, (c, s) in enumerate(zip(colors, severities)):
    for k in range(3):
        if s < 1:
            v = cspace_convert(c / 255.0, {"name": "sRGB1+CVD", "cvd_type": names[k],
                                           "severity": s * 100}, "sRGB1")
            want = "#%02X%02X%02X" % tuple(int(np.floor(x * 255 + 0.5)) for x in np.clip(v, 0, 1))
        else:
            lin = linear(c)
            if k < 2:
                want = hex8(VIENOT[k] @ lin)
            else:
                lms = T @ lin
                want = hex8(T_INV @ ((H1 if lms @ separation >= 0 else H2) @ lms))
        if got[3 * i + k] != want:
            moved += 1
            if moved <= 10:
                print("%s at %.4f, %s: %s, expected %s" % (c, s, names[k], got[3 * i + k], want))
print("%d colors, 3 deficiencies each: %d differ" % (count, moved))
sys.exit(1 if moved else 0)
