#!/usr/bin/env bash
# The set-up's wait for apt's locks, on lock files of its own held by a
# stand-in process (flock) and run by a stand-in apt that fails as apt does
# while one of them is held: the machine's own apt state is never touched.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/apt-locks.sh"
tree=$(mktemp -d)
holders=()
stop_holders() {
  local pid
  for pid in "${holders[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${holders[@]}"; do wait "$pid" 2>/dev/null || true; done
  holders=()
}
trap 'stop_holders; rm -rf "$tree"' EXIT
lists="$tree/lists/lock"
dpkg="$tree/dpkg/lock-frontend"
mkdir -p "$tree/lists" "$tree/dpkg"
touch "$lists" "$dpkg"
fails=0
fail() { echo "FAIL $1"; fails=$((fails + 1)); }

# The stand-in apt: counts its runs and fails, naming the file, while a lock is held.
fake_apt() {
  echo run >>"$tree/runs"
  local f
  for f in "$lists" "$dpkg"; do
    if ! flock -n "$f" true; then echo "E: Could not get lock $f. It is held by process ?" >&2; return 100; fi
  done
  echo "apt ran"
}
# hold FILE SECONDS: a stand-in installation that holds the lock, in the background.
# The lock is flock's alone (-o): it ends with flock's own process.
hold() {
  flock -o "$1" sleep "$2" >/dev/null 2>&1 </dev/null &
  holders+=($!)
  # Until the lock is seen held.
  while [ -z "$(apt_lock_holders "$1")" ]; do sleep 0.1; done
}
runs() { [ -f "$tree/runs" ] && wc -l <"$tree/runs" || echo 0; }
# case DESCRIPTION SECONDS: runs the stand-in apt through apt_run; $status, $out and $runs after it.
run_case() {
  rm -f "$tree/runs"
  status=0
  out=$(apt_run "$2" "$lists $dpkg" fake_apt 2>&1) || status=$?
}

run_case "no lock held" 60
if [ "$status" != 0 ] || [ "$(runs)" != 1 ] || grep -q waiting <<<"$out"; then fail "no lock held: $status, $(runs) runs: $out"; else echo "ok   no lock held: runs at once"; fi

hold "$dpkg" 600
pid=${holders[-1]}
# The holder lets go once the wait has been announced.
( while [ ! -s "$tree/said" ]; do sleep 0.1; done; kill "$pid" ) &
waiter=$!
rm -f "$tree/runs"
status=0
apt_run 600 "$lists $dpkg" fake_apt >"$tree/said" 2>&1 || status=$?
wait "$waiter" || true
out=$(cat "$tree/said")
said=$(grep -c "waiting up to 600 seconds for apt's lock $dpkg, held by process $pid (flock -o $dpkg sleep 600)" <<<"$out" || true)
if [ "$status" != 0 ] || [ "$(runs)" != 1 ] || [ "$said" != 1 ] || ! grep -q "apt ran" <<<"$out"; then
  fail "a held lock: $status, $(runs) runs: $out"
else
  echo "ok   a held lock: one line names it and its holder, and apt runs once it is free"
fi
stop_holders

hold "$lists" 600
pid=${holders[-1]}
run_case "a lock held past the bound" 1
if [ "$status" != 1 ] || [ "$(runs)" != 0 ] ||
    ! grep -qF "apt's lock $lists is still held after 1 seconds, by process $pid (flock -o $lists sleep 600)" <<<"$out"; then
  fail "a lock held past the bound: $status, $(runs) runs: $out"
else
  echo "ok   a lock held past the bound: stops naming the lock and its holder, apt never ran"
fi
stop_holders

# Another installation takes the lock between the wait and apt's start:
# apt's refusal names the file, and apt runs again once it is free.
first_taken() {
  if [ ! -f "$tree/taken" ]; then
    touch "$tree/taken"
    hold "$dpkg" 2
  fi
  fake_apt
}
rm -f "$tree/runs" "$tree/taken"
status=0
out=$(apt_run 600 "$lists $dpkg" first_taken 2>&1) || status=$?
if [ "$status" != 0 ] || [ "$(runs)" != 2 ] || ! grep -q "Could not get lock $dpkg" <<<"$out" || ! grep -q "apt ran" <<<"$out"; then
  fail "a lock taken in between: $status, $(runs) runs: $out"
else
  echo "ok   a lock taken in between: apt runs again once it is free"
fi
stop_holders

# A failure of apt's own (no lock named) is apt's result, at once.
broken() { echo run >>"$tree/runs"; echo "E: Unable to locate package nada" >&2; return 100; }
rm -f "$tree/runs"
status=0
out=$(apt_run 600 "$lists $dpkg" broken 2>&1) || status=$?
if [ "$status" != 100 ] || [ "$(runs)" != 1 ]; then fail "apt's own failure: $status, $(runs) runs: $out"; else echo "ok   apt's own failure is its result, not run again"; fi

[ "$fails" = 0 ] && { echo "apt lock wait: all cases passed"; exit 0; }
echo "apt lock wait: $fails case(s) failed"
exit 1
