#!/usr/bin/env bash
# The layering check on a small tree of its own: a sound tree passes, and
# each kind of offending include fails with its file, line and include named.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layering.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fails=0
expect() {  # expect DESCRIPTION STATUS OUTPUT-PATTERN...
  local what=$1 want=$2 status=0 out pattern
  shift 2
  out=$(bash "$check" "$tree" 2>&1) || status=$?
  if [ "$status" != "$want" ]; then
    echo "FAIL $what: status $status, expected $want"; echo "$out"; fails=$((fails + 1)); return
  fi
  for pattern in "$@"; do
    if ! grep -qF -- "$pattern" <<<"$out"; then
      echo "FAIL $what: no \"$pattern\" in:"; echo "$out"; fails=$((fails + 1)); return
    fi
  done
  echo "ok   $what"
}

mkdir -p "$tree/cmake" "$tree/base" "$tree/core" "$tree/shell/forms" "$tree/testsupport"
cat >"$tree/cmake/layering.txt" <<'T'
@test-code: _test\.cpp$ Teste\.h$
@tests-use: testsupport
base:
core: base   # a comment
testsupport: core
shell: core
shell/forms: shell
T
printf '#include "base/A.h"\n#include <QtCore/QString>\n#include "ui_local.h"\n' >"$tree/core/B.cpp"
printf '#include "core/B.h"\n#include "base/A.h"\n' >"$tree/shell/forms/C.cpp"
printf '#include "testsupport/T.h"\n#include "shell/forms/C.h"\n' >"$tree/shell/forms/C_test.cpp"
printf '#include "core/B.h"\n' >"$tree/testsupport/T.cpp"
expect "a sound tree passes" 0 "every include follows"

printf '#include "base/A.h"\n#include "shell/forms/C.h"\n' >"$tree/core/Mau.cpp"
expect "a lower folder including a higher one fails" 1 \
  'core/Mau.cpp:2: #include "shell/forms/C.h": core may not use shell/forms'
rm "$tree/core/Mau.cpp"

printf '#include "testsupport/T.h"\n' >"$tree/shell/Programa.cpp"
expect "program code including testsupport fails" 1 \
  'shell/Programa.cpp:1: #include "testsupport/T.h": shell may not use testsupport'
rm "$tree/shell/Programa.cpp"

printf '#include "shell/forms/C.h"\n' >"$tree/shell/Logica_test.cpp"
expect "a test may not reach above its folder either" 1 'shell/Logica_test.cpp:1: #include "shell/forms/C.h"'
rm "$tree/shell/Logica_test.cpp"

printf '  #  include "../shell/forms/C.h"\n' >"$tree/core/Sobe.cpp"
expect "an include that climbs out fails" 1 'core/Sobe.cpp:1: #include "../shell/forms/C.h": climbs out'
rm "$tree/core/Sobe.cpp"

mkdir -p "$tree/finance"
printf '#include "core/B.h"\n' >"$tree/finance/F.cpp"
printf '#include "finance/F.h"\n' >"$tree/shell/Usa.cpp"
expect "a folder without a row fails, and so does an include of it" 1 \
  "finance/F.cpp: its folder has no row" 'shell/Usa.cpp:1: #include "finance/F.h": its folder has no row'
echo "finance: core" >>"$tree/cmake/layering.txt"
echo "shell: finance" >>"$tree/cmake/layering.txt"
expect "a folder with two rows fails" 1 "shell has two rows"
sed -i '$d' "$tree/cmake/layering.txt"
sed -i 's/^shell: core$/shell: core finance/' "$tree/cmake/layering.txt"
expect "a row added for the new folder lets it in" 0 "every include follows"

sed -i 's/^shell: core finance$/shell: core financas/' "$tree/cmake/layering.txt"
expect "a row that uses a folder without a row fails" 1 "shell uses financas, which has no row"

[ "$fails" = 0 ] && { echo "layering check: all cases passed"; exit 0; }
echo "layering check: $fails case(s) failed"
exit 1
