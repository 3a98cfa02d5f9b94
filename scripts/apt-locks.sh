# Waiting for apt's locks, for scripts/setup-deps.sh (sourced).
#
# apt and dpkg keep their state under file locks: the package lists'
# (apt-get update), the downloaded packages' and dpkg's own two (apt-get
# install).  Another apt that holds one (the automatic updates of a fresh
# machine, a second set-up) makes apt-get stop at once with "Could not get
# lock"; apt's own timeout (DPkg::Lock::Timeout) covers dpkg's locks only,
# not the lists' that apt-get update takes.  apt_run waits for every lock
# first, saying in one line which one it waits for and who holds it, and
# runs apt again when it still lost a lock to another process in between.

# The processes that hold a lock on the file, one id a line: the kernel's
# table of file locks (/proc/locks, fcntl and flock alike), else fuser (the
# processes that have the file open).  Nothing when the file is not there.
apt_lock_holders() {
  local file=$1 dev inode
  [ -e "$file" ] || return 0
  read -r dev inode < <(stat -L -c '%d %i' "$file" 2>/dev/null) || return 0
  if [ -r /proc/locks ]; then
    # "1: POSIX  ADVISORY  WRITE 1234 fe:00:408225 0 EOF" (the device's major
    # and minor numbers, as the C library splits them); a waiter's line has "->" second.
    local major=$(((dev >> 8 & 0xfff) | (dev >> 32 & ~0xfff))) minor=$(((dev & 0xff) | (dev >> 12 & ~0xff)))
    awk -v id="$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")" \
      '$2 != "->" && $6 == id { print $5 }' /proc/locks
  elif command -v fuser >/dev/null 2>&1; then
    fuser "$file" 2>/dev/null | tr -s ' ' '\n' | grep -E '^[0-9]+$' || true
  fi
}

# "process 1234 (/usr/bin/python3 /usr/bin/unattended-upgrade)" for each id.
apt_lock_describe() {
  local pid cmd out=""
  for pid in "$@"; do
    cmd=""
    if [ "$pid" -gt 0 ] 2>/dev/null && [ -r "/proc/$pid/cmdline" ]; then
      cmd=$(tr '\0\n' '  ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ *$//')
    fi
    if [ "$pid" -gt 0 ] 2>/dev/null; then
      out+="${out:+, }process $pid${cmd:+ ($cmd)}"
    else
      out+="${out:+, }a process this machine does not show"
    fi
  done
  echo "${out:-a process this machine does not show}"
}

# apt_wait_for_locks SECONDS FILE...: returns once no FILE is locked, saying
# once for each file it waits for what it waits for; after SECONDS in all,
# says which lock is still held and by whom, and fails.
apt_wait_for_locks() {
  local limit=$1
  shift
  apt_wait_until "$((SECONDS + limit))" "$limit" "$@"
}

# apt_wait_until DEADLINE SECONDS FILE...: the same wait up to the shell's
# moment DEADLINE (of $SECONDS), SECONDS being the whole bound it tells.
apt_wait_until() {
  local deadline=$1 limit=$2 file holders said=" " busy
  shift 2
  while :; do
    busy=""
    for file in "$@"; do
      holders=$(apt_lock_holders "$file")
      if [ -n "$holders" ]; then busy=$file; break; fi
    done
    [ -z "$busy" ] && return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "setup-deps: apt's lock $busy is still held after $limit seconds, by $(apt_lock_describe $holders)." \
           "Let that installation finish (or stop it) and run this script again." >&2
      return 1
    fi
    if [[ "$said" != *" $busy "* ]]; then
      echo "setup-deps: waiting up to $limit seconds for apt's lock $busy, held by $(apt_lock_describe $holders)" \
           "(another installation, such as the machine's automatic updates)."
      said+="$busy "
    fi
    sleep 1
  done
}

# apt_run SECONDS "FILE..." COMMAND...: runs COMMAND once no FILE is locked
# (apt_wait_for_locks), and again, within the same SECONDS, when it failed
# naming one of the files (another process took the lock in between: apt
# names the lock file in any language).  COMMAND's own status otherwise.
apt_run() {
  local limit=$1 files=$2 file status log again
  shift 2
  local -
  set -o pipefail
  local deadline=$((SECONDS + limit))
  log=$(mktemp)
  while :; do
    apt_wait_until "$deadline" "$limit" $files || { rm -f "$log"; return 1; }
    status=0
    { "$@" 2>&1 1>&3 3>&- | tee "$log" >&2; } 3>&1 || status=$?
    [ "$status" = 0 ] && break
    again=""
    for file in $files; do grep -qF -- "$file" "$log" && again=1; done
    [ -n "$again" ] && [ "$SECONDS" -lt "$deadline" ] || break
  done
  rm -f "$log"
  return "$status"
}
