#!/usr/bin/env python3
"""The window's first restaurant after a few seconds of play passes scripts/check-screenshot,
the same pixel checks the browser page's screenshot passes (scripts/web-browser test).

    window_screenshot_test.py SUSHI_HARBOR_EXE ASSETS_DIR CHECK_SCREENSHOT
Exits 77 (CTest's skip) where no window can be opened.
"""
import subprocess
import sys
import tempfile

exe, assets, checker = sys.argv[1:4]
with tempfile.TemporaryDirectory(prefix="sushi-harbor-window-") as tmp:
    shot = f"{tmp}/window.png"
    play = subprocess.run([exe, "play", "--frames", "300", "--size", "960x540", "--seed", "1",
                           "--data-dir", f"{tmp}/data", "--assets", assets, "--screenshot", shot],
                          capture_output=True, text=True)
    if play.returncode != 0:
        if "cannot open a window" in play.stderr or "cannot create a window" in play.stderr:
            print(play.stderr.strip())
            sys.exit(77)
        sys.exit(f"play failed ({play.returncode}):\n{play.stderr}")
    sys.exit(subprocess.run([sys.executable, checker, shot, "960x540"]).returncode)
