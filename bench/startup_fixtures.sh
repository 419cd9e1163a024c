# shellcheck shell=bash disable=SC2154,SC2034 # $tmp, $build and xvfb_pid are the caller's
# Shared by the start-up benchmarks (sourced): a private X server, an environment that shows
# the program none of the machine's or the user's palettes, and the executable folders.
# Needs $tmp (a scratch folder) and $build (the build tree) set by the caller.

# start_private_xvfb: an Xvfb on a free display (-displayfd); sets xvfb_pid, exports DISPLAY.
start_private_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do [[ -s "$tmp/display" ]] && break; sleep 0.05; done
  [[ -s "$tmp/display" ]] || { echo "${0##*/}: Xvfb did not start" >&2; exit 1; }
  DISPLAY=:$(head -n1 "$tmp/display")
  export DISPLAY
}

# isolate_environment: the C locale, the xcb platform, and the folders of the desktop in $tmp.
# use_data_home DIR then points the user's data folder (its hueglass/palettes/) elsewhere.
isolate_environment() {
  export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  unset LANGUAGE LANG
  export XDG_RUNTIME_DIR=$tmp/runtime
  export XDG_DATA_DIRS=$tmp/xdg/share XDG_CONFIG_HOME=$tmp/xdg/config
  export XDG_DATA_HOME=$tmp/xdg/data XDG_CACHE_HOME=$tmp/xdg/cache
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# make_exe_dir DIR: a copy of the program with its catalogs and an empty palettes/ folder.
# The toolkit part is copied too (the executable looks beside itself first), so that a
# rebuild during the runs does not change what is measured.
make_exe_dir() {
  mkdir -p "$1/palettes"
  cp "$build/hueglass" "$1/"
  if [[ -f "$build/hueglass-gui.so" ]]; then cp "$build/hueglass-gui.so" "$1/"; fi
  if [[ -d "$build/locale" ]]; then cp -r "$build/locale" "$1/"; fi
}

# generate DIR FILES COLORS: FILES palettes of COLORS random colors each in DIR.
generate() {
  mkdir -p "$1"
  awk -v dir="$1" -v files="$2" -v colors="$3" 'BEGIN {
    srand(1)
    for (f = 0; f < files; f++) {
      file = sprintf("%s/palette-%05d.gpl", dir, f)
      printf "GIMP Palette\nName: Palette %05d\nColumns: 16\n#\n", f > file
      for (i = 0; i < colors; i++)
        printf "%3d %3d %3d Color %d\n", int(rand() * 256), int(rand() * 256),
          int(rand() * 256), i > file
      close(file)
    }
  }'
}

median() {
  sort -n | awk '{a[NR] = $1}
    END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'
}
