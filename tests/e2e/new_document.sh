#!/usr/bin/env bash
# Starts the real program under a virtual X server, waits for its window, presses Ctrl+N
# and waits for the window caption to name the second untitled document.
set -euo pipefail
program=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
"$1" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wait_for() {  # wait_for TITLE: the window with exactly that name, within 30 s
  for _ in $(seq 300); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    kill -0 $pid 2>/dev/null || { echo "the program ended early" >&2; return 1; }
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  return 1
}
win=$(wait_for "Scribora - Untitled1")
xdotool windowfocus --sync "$win" || true
xdotool key --clearmodifiers ctrl+n
wait_for "Scribora - Untitled2" >/dev/null
echo "1 passed, 0 failed"
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/drive.sh" "$program"
