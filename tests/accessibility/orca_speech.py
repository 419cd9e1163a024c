"""What a screen reader user hears: Orca itself reads the program (its debug file's SPEECH
OUTPUT lines are what a user hears), with speech-dispatcher's dummy module standing in for a
voice. A status message after a key (Insert adds to Favourites) must be spoken.
ORCA_LOG_COPY=FILE keeps Orca's debug file and, at the end, where its threads were."""

import os
import re
import shutil
import signal
import subprocess
import time

from atspi_support import application, control, focus_window, key, wait_for

app_dir = os.environ["HUEGLASS_APP_DIR"]
work = os.path.dirname(app_dir)
log = os.path.join(work, "orca-debug.txt")

# The dummy module: no sound device is needed, and no speech call can hang.
conf = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
os.makedirs(conf, exist_ok=True)
with open(os.path.join(conf, "speechd.conf"), "w") as f:
    f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')

# The test's XDG_DATA_DIRS keeps the machine's palettes out; Orca needs the machine's schemas.
env = dict(os.environ, GSETTINGS_SCHEMA_DIR="/usr/share/glib-2.0/schemas",
           XDG_DATA_DIRS="/usr/share")
# Orca buffers its debug file; opened line-buffered, what it said can be read while it runs.
LAUNCH = """
import builtins, faulthandler, runpy, signal, sys
faulthandler.register(signal.SIGUSR1, all_threads=True)
plain_open = builtins.open
def line_open(file, mode="r", *args, **kwargs):
    if mode == "w" and str(file) == sys.argv[1]:
        return plain_open(file, mode, 1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_open
sys.argv = ["orca", "--replace", "--debug-file=" + sys.argv[1]]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""
orca = subprocess.Popen(["/usr/bin/python3", "-c", LAUNCH, log], env=env,
                        stdout=open(os.path.join(work, "orca-out.txt"), "w"),
                        stderr=subprocess.STDOUT)


def spoken():
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            return [line.split("SPEECH OUTPUT:", 1)[1].strip()
                    for line in f if "SPEECH OUTPUT:" in line]
    except FileNotFoundError:
        return []


def hears(pattern, after):
    """Waits until Orca says something matching pattern, among what it said after `after`."""
    rx = re.compile(pattern)
    return wait_for("Orca to say /%s/ (it said %r)" % (pattern, spoken()[after:][-8:]),
                    lambda: any(rx.search(s) for s in spoken()[after:]), seconds=30)


try:
    app = application()
    frame = control(app, "frame", "Hueglass")
    # Orca is ready once it speaks the window it found focused.
    focus_window()
    wait_for("Orca to start speaking", lambda: spoken(), seconds=60)
    time.sleep(1)  # let its start-up talk end before the keys

    said = len(spoken())
    key("Insert")  # the current color to Favourites
    hears(r"#[0-9A-F]{6} (is already in|to) Favourites", said)

finally:
    if os.environ.get("ORCA_LOG_COPY"):
        orca.send_signal(signal.SIGUSR1)  # faulthandler: its stacks into orca-out.txt
        time.sleep(1)
    orca.terminate()
    try:
        orca.wait(10)
    except subprocess.TimeoutExpired:
        orca.kill()
    with open(os.path.join(work, "orca-out.txt"), errors="replace") as f:
        print(f.read()[-3000:])
    if os.environ.get("ORCA_LOG_COPY"):
        shutil.copy(log, os.environ["ORCA_LOG_COPY"])
    for line in spoken()[-20:]:
        print("orca said: " + line)
