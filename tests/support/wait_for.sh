# Sourced by the test scripts that drive the real program.
# wait_for SECONDS COMMAND...: polls the command every 0.1 s for up to SECONDS seconds.
wait_for() {
  local seconds=$1; shift
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
