#!/usr/bin/env bash
# The Visual Basic 6 session as the third code host of the command line, on the session bus the
# test runs in: vb6_host_test.sh TESSALINE BRIDGEWAY PROJECT.vbp
set -euo pipefail
tessaline=$1
bridgeway=$2
project=$3
no_office=(--office "pipe,name=tessaline_nobody_$$")
failures=0

expect() {  # expect NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  fi
}
status() { "$@" >/dev/null 2>&1 && echo 0 || echo $?; }

expect "no session: no host" "" "$("$tessaline" --hosts "${no_office[@]}")"
expect "no session: exit 1" "1" "$(status "$tessaline" --host vb6 --modules "${no_office[@]}")"
expect "no session: the message" "tessaline: no Visual Basic 6 session is connected" \
  "$("$tessaline" --host vb6 --modules "${no_office[@]}" 2>&1 || true)"

"$bridgeway" --project "$project" --active Konstanten >/dev/null &
session=$!
trap 'kill $session 2>/dev/null || true' EXIT
gdbus wait --session --timeout 10 org.tessaline.Bridgeway
# The session takes the name over from a connector that the first calls may have started.
for _ in $(seq 50); do
  [ "$("$tessaline" --hosts "${no_office[@]}")" = "Microsoft Visual Basic" ] && break
  sleep 0.1
done

expect hosts "Microsoft Visual Basic" "$("$tessaline" --hosts "${no_office[@]}")"
expect modules "$(printf 'Formular1\nModul1\nKonstanten')" "$("$tessaline" --host vb6 --modules "${no_office[@]}")"
# Worked out by hand: Summe from its header to the indented End Function, Prüfe past the
# lower-case "end sub" to the real one.
expect procedures "$(printf '1\t7\t9\tSumme\n2\t11\t16\tPrüfe')" \
  "$("$tessaline" --host vb6 --procedures modul1 "${no_office[@]}")"
expect "code, first line" "Option Explicit" "$("$tessaline" --host vb6 --code Modul1 "${no_office[@]}" | head -1)"
html=$("$tessaline" --host vb6 --code Modul1 -f font "${no_office[@]}")
case "$html" in *"<FONT"*"Summe"*) ;; *) echo "FAIL html: $html"; failures=$((failures + 1)) ;; esac
expect "unknown module" "1" "$(status "$tessaline" --host vb6 --code Nirgends "${no_office[@]}")"

kill $session
wait $session 2>/dev/null || true
expect "session ended" "1" "$(status "$tessaline" --host vb6 --modules "${no_office[@]}")"

[ $failures -eq 0 ] && echo "all passed"
exit $failures
