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
    for error in errors:
        print(error)
    return 1 if errors else 0
