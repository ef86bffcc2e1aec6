# Sourced by the scenario scripts. emulator_for BINARY prints the emulator a cross build runs its
# programs through (emulator.txt at the top of the build holding BINARY), or nothing natively.
emulator_for() {
  local top
  top=$(cd "$(dirname "$1")" && pwd)
  while [ "$top" != / ] && [ ! -f "$top/CMakeCache.txt" ]; do top=$(dirname "$top"); done
  [ -f "$top/emulator.txt" ] && cat "$top/emulator.txt"
  return 0
}
