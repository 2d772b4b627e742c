#!/usr/bin/env python3
"""Compares a plot by plothost with a PostScript interpreter's rendering of the same polygons.

  bench/yardstick.py [--runs N] [--plothost PATH] [--media NAME] [--work DIR] [DRAWING]

It turns the drawing's polygons (their colours and the clip) into an equivalent PostScript page:
the same size in dots at 720 dpi, every polygon a path filled by the even-odd rule, the clip
contours an even-odd clip. Then it runs `plothost plot` on the drawing (720 dpi, RGB) and
`gs ... -sDEVICE=ppmraw -r720` on the PostScript (a 24-bit raster file) alternately, N times each,
under /usr/bin/time, and prints each one's median wall time and peak memory and their ratios. What
the PostScript page leaves out (images, dots, strips) is named on standard error. It installs
nothing: when gs is missing it stops and names the command that installs it. By default it plots
host/samples/dense_sheet.drawing with build-release/stage/plothost on A2_Roll_Paper_Portrait.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GS_COMMAND = ["gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=ppmraw", "-r720"]


def fail(message):
    sys.exit("yardstick: " + message)


def require_ghostscript():
    if not shutil.which("gs"):
        fail("gs is missing; install it first (the Debian package ghostscript): sudo apt-get install ghostscript")


def page_size(plothost, media):
    """The page's width and height in dots at 720 dpi, as plothost's page setup works them out."""
    result = subprocess.run([plothost, "page", "--media", media, "--dpi", "720"], capture_output=True, text=True)
    match = re.search(r"^Page: (\d+) x (\d+)$", result.stdout, re.M)
    if result.returncode != 0 or not match:
        fail(f"plothost page --media {media} failed: {result.stderr.strip()}")
    return int(match.group(1)), int(match.group(2))


def numbers(words, line_number, count=None):
    try:
        values = [int(word) for word in words]
    except ValueError:
        fail(f"line {line_number}: not a whole number in {' '.join(words)}")
    if count is not None and len(values) != count:
        fail(f"line {line_number}: {count} numbers expected")
    if count is None and (len(values) < 6 or len(values) % 2):
        fail(f"line {line_number}: pairs of at least 3 points expected")
    return values


def path(values):
    """A closed path through the points: positions in dots."""
    pairs = [f"{values[i]} {values[i + 1]}" for i in range(0, len(values), 2)]
    return pairs[0] + " m " + " l ".join(pairs[1:]) + " l h"


def postscript(drawing, width, height):
    """The drawing's pages in PostScript, and counts of the commands it leaves out."""
    out = ["%!PS-Adobe-3.0",
           f"<< /PageSize [{width / 10} {height / 10}] >> setpagedevice",
           "/m /moveto load def /l /lineto load def /h /closepath load def",
           "/f { eofill } bind def /c { setrgbcolor } bind def",
           # One unit is one dot; a renderer position is a pixel's centre, and y = height is the top row.
           "/start { 0.1 0.1 scale 0.5 -0.5 translate gsave } bind def",
           "start"]
    left_out = {}
    colour = "0 0 0 c"
    clip = []

    def restart_clip():
        out.append("grestore gsave")
        if clip:
            out.extend(path(contour) for contour in clip)
            out.append("eoclip newpath")
        out.append(colour)

    with open(drawing, encoding="ascii") as text:
        for line_number, line in enumerate(text, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            command, arguments = words[0], words[1:]
            if command == "colour":
                red, green, blue = numbers(arguments, line_number, 3)
                colour = f"{red / 255:.4f} {green / 255:.4f} {blue / 255:.4f} c"
                out.append(colour)
            elif command == "polygon":
                out.append(path(numbers(arguments, line_number)) + " f")
            elif command == "clip":
                clip.append(numbers(arguments, line_number))
                restart_clip()
            elif command == "unclip":
                clip = []
                restart_clip()
            elif command == "page":
                out.append("grestore showpage start")
                restart_clip()
            elif command != "clear":
                left_out[command] = left_out.get(command, 0) + 1
    out.append("grestore showpage")
    return "\n".join(out) + "\n", left_out


def timed(command, work):
    """Runs the command under /usr/bin/time: its wall time in seconds and peak memory in MB."""
    report = os.path.join(work, "time")
    result = subprocess.run(["/usr/bin/time", "-f", "%e %M", "-o", report] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        fail(f"{command[0]} failed ({result.returncode}): {result.stderr.strip()[-2000:]}")
    with open(report) as times:
        wall, peak_kb = times.read().split()[-2:]
    return float(wall), int(peak_kb) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("drawing", nargs="?", default=os.path.join(ROOT, "host/samples/dense_sheet.drawing"))
    parser.add_argument("--runs", type=int, default=5, help="runs of each program (default 5)")
    parser.add_argument("--plothost", default=os.path.join(ROOT, "build-release/stage/plothost"))
    parser.add_argument("--media", default="A2_Roll_Paper_Portrait")
    parser.add_argument("--work", help="folder for the PostScript page and the outputs (default: a new temporary one)")
    options = parser.parse_args()
    if options.runs < 1:
        fail("--runs must be 1 or more")
    if not os.access(options.plothost, os.X_OK):
        fail(f"no plothost at {options.plothost}: build it first, or give --plothost")
    require_ghostscript()

    work = options.work or tempfile.mkdtemp(prefix="yardstick.")
    os.makedirs(work, exist_ok=True)
    try:
        width, height = page_size(options.plothost, options.media)
        page, left_out = postscript(options.drawing, width, height)
        page_file = os.path.join(work, "page.ps")
        with open(page_file, "w", encoding="ascii") as file:
            file.write(page)
        if left_out:
            print("yardstick: left out of the PostScript page: " +
                  ", ".join(f"{count} {name}" for name, count in sorted(left_out.items())), file=sys.stderr)

        plot = [options.plothost, "plot", options.drawing, "-o", os.path.join(work, "plot.prn"),
                "--media", options.media, "--dpi", "720", "--colour-system", "rgb"]
        render = GS_COMMAND + ["-sOutputFile=" + os.path.join(work, "page.ppm"), page_file]
        runs = {"plothost": [], "gs": []}
        for run in range(options.runs):
            for name, command in (("plothost", plot), ("gs", render)):
                runs[name].append(timed(command, work))
                wall, peak = runs[name][-1]
                print(f"run {run + 1}: {name:8} {wall:7.2f} s {peak:8.1f} MB", file=sys.stderr)

        medians = {name: (statistics.median(w for w, _ in results), statistics.median(p for _, p in results))
                   for name, results in runs.items()}
        print(f"{os.path.basename(options.drawing)}: {width} x {height} dots at 720 dpi, {options.runs} runs each")
        for name, (wall, peak) in medians.items():
            print(f"{name:8} median wall {wall:7.2f} s, median peak memory {peak:8.1f} MB")
        print(f"plothost / gs: wall {medians['plothost'][0] / medians['gs'][0]:.2f}, "
              f"peak memory {medians['plothost'][1] / medians['gs'][1]:.2f} (goal: wall at most 0.5)")
    finally:
        if not options.work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
