"""Known pixels of the host's editor snapshots of the main screen, in editor
pixels at 100 % (a snapshot at 200 % is read at twice the coordinates)."""
import os

from png_pixels import read

ACCENT = (255, 225, 46)


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def bright_pixels(pixel, scale, x, y, w, h):
    return sum(1 for j in range(y * scale, (y + h) * scale) for i in range(x * scale, (x + w) * scale)
               if sum(pixel(i, j)) > 300)


# The oscilloscope behind the wave area (editor pixels) and its two layers'
# colours over the background: the input darker than the output.
SCOPE = (216, 41, 381, 163)
INPUT_LAYER = (33, 33, 33)
OUTPUT_LAYER = (147, 142, 147)


def layer_pixels(pixel, scale, colour, tolerance):
    """Pixels of a layer colour in the scope area, away from its middle rows
    (where a flat line of a cleared picture lies) and above the tip line."""
    x, y, w, h = SCOPE
    middle = y + h / 2
    return sum(1 for j in range(y * scale, (y + h - 20) * scale) if abs(j / scale - middle) > 4
               for i in range(x * scale, (x + w) * scale) if near(pixel(i, j), colour, tolerance))


def check(folder, fmt, shots):
    errors = []
    for shot in shots:
        path = os.path.join(folder, f"{fmt}-{shot}.png")
        width, height, pixel = read(path)
        scale = 2 if shot.endswith("-200") else 1
        if (width, height) != (604 * scale, 308 * scale):
            errors.append(f"{path}: {width} x {height}")
            continue
        at = lambda x, y: pixel(x * scale, y * scale)
        mode_on, mode_off = ((393, 17), (444, 17)) if shot.startswith("sync") else ((444, 17), (393, 17))
        expectations = [
            ("the selected mode button", at(*mode_on), True),
            ("an unselected mode button", at(*mode_off), False),
            ("the selected wave button", at(218, 248), True),
            ("an unselected wave button", at(218, 277), False),
        ]
        for what, colour, accent in expectations:
            if near(colour, ACCENT) != accent:
                errors.append(f"{path}: {what} is {colour}")
        # The pointer rests on wave button 6: its name is on the tip line.
        if bright_pixels(pixel, scale, 254, 190, 305, 20) < 20 * scale * scale:
            errors.append(f"{path}: the tip line shows no text")
        # Taken while the loop plays: the scope shows the input and the
        # output as waveforms, not only a flat line.
        if shot.startswith("sync"):
            for what, colour, tolerance in (("input", INPUT_LAYER, 4), ("output", OUTPUT_LAYER, 12)):
                if layer_pixels(pixel, scale, colour, tolerance) < 100 * scale * scale:
                    errors.append(f"{path}: the scope shows no {what} waveform")
    for error in errors:
        print(error)
    return 1 if errors else 0
