#!/usr/bin/env bash
# Checks that the code of each folder includes only its own headers and
# those of the folders it uses, by the table in cmake/layering.txt.  Every
# offending include is named with its file and line; the exit status is 1
# when there is any.
#   check-layering.sh [SOURCE_ROOT [TABLE]]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
table=${2:-$root/cmake/layering.txt}
[ -f "$table" ] || { echo "layering: no table $table" >&2; exit 2; }

# The top-level folders of the tree: an include that starts with one of
# them is the project's own.
dirs=$(find "$root" -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' -printf '%f ')

find "$root" -mindepth 1 \( \( -type d -name '.*' \) -o -path "$root/build*" \) -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) -print0 |
  sort -z |
  xargs -0 -r awk -v root="$root/" -v table="$table" -v dirs="$dirs" '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    # The folder of a path: the longest row that starts it ("" when none).
    function folder(path,   f, best) {
      best = ""
      for (f in uses)
        if ((path == f || index(path, f "/") == 1) && length(f) > length(best)) best = f
      return best
    }
    # Marks in seen[] every folder that f may include.
    function reach(f, seen,   n, i, list) {
      if (f in seen) return
      seen[f] = 1
      n = split(uses[f], list, " ")
      for (i = 1; i <= n; i++) reach(list[i], seen)
    }
    function allowed(from, to, test,   seen, n, i, list) {
      reach(from, seen)
      if (test) {
        n = split(testsUse, list, " ")
        for (i = 1; i <= n; i++) reach(list[i], seen)
      }
      return (to in seen)
    }
    function fail(msg) { print "layering: " msg > "/dev/stderr"; bad = 1 }
    BEGIN { ndirs = split(dirs, topDirs, " "); for (i = 1; i <= ndirs; i++) isDir[topDirs[i]] = 1 }
    FILENAME == table {
      line = $0
      sub(/#.*/, "", line)
      line = trim(line)
      if (line == "") next
      p = index(line, ":")
      if (p == 0) { fail(table ":" FNR ": a row is \"folder: uses\""); next }
      key = trim(substr(line, 1, p - 1))
      val = trim(substr(line, p + 1))
      if (key == "@test-code") { ntests = split(val, testCode, " "); next }
      if (key == "@tests-use") { testsUse = val; next }
      if (key in uses) fail(table ":" FNR ": " key " has two rows")
      uses[key] = val
      next
    }
    FNR == 1 {
      if (!checked) {
        checked = 1
        for (f in uses) {
          n = split(uses[f], list, " ")
          for (i = 1; i <= n; i++)
            if (!(list[i] in uses)) fail(table ": " f " uses " list[i] ", which has no row")
        }
      }
      file = substr(FILENAME, length(root) + 1)
      from = folder(file)
      test = 0
      for (i = 1; i <= ntests; i++) if (file ~ testCode[i]) test = 1
      if (from == "") fail(file ": its folder has no row in " table)
    }
    from != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
      inc = $0
      sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", inc)
      sub(/".*/, "", inc)
      if (inc ~ /(^|\/)\.\.(\/|$)/) { fail(file ":" FNR ": #include \"" inc "\": climbs out of its folder"); next }
      top = inc
      sub(/\/.*/, "", top)
      if (index(inc, "/") == 0 || !(top in isDir)) next  # beside the file, or not the project s own
      to = folder(inc)
      if (to == "") { fail(file ":" FNR ": #include \"" inc "\": its folder has no row in " table); next }
      if (!allowed(from, to, test))
        fail(file ":" FNR ": #include \"" inc "\": " from " may not use " to " (" from " uses: " \
             (uses[from] == "" ? "nothing" : uses[from]) ")")
    }
    END { exit bad }
  ' "$table" || { echo "layering: see the table in ${table#$root/}" >&2; exit 1; }
echo "layering: every include follows ${table#$root/}"
