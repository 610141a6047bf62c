#!/usr/bin/env bash
# tessaline --backup vb6 against a Visual Basic 6 session served by bridgeway on the session bus
# the test runs in: vb6_backup_test.sh TESSALINE BRIDGEWAY PROJECT.vbp
set -euo pipefail
tessaline=$1
bridgeway=$2
project=$3
no_office=(--office "pipe,name=tessaline_nobody_$$")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-vb6-backup-XXXXXX")
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
failures=0

expect() {  # expect NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  fi
}
status() { "$@" >/dev/null 2>&1 && echo 0 || echo $?; }

expect "no session: exit 1" "1" "$(status "$tessaline" --backup vb6 "${no_office[@]}")"
expect "no session: no database" "" "$(ls "$work")"
expect "usage: unknown host" "2" "$(status "$tessaline" --backup calc "${no_office[@]}")"
expect "usage: --to alone" "2" "$(status "$tessaline" --to "$work" "${no_office[@]}")"

"$bridgeway" --project "$project" >/dev/null &
session=$!
trap 'kill $session 2>/dev/null || true; rm -rf "$work"' EXIT
gdbus wait --session --timeout 10 org.tessaline.Bridgeway
for _ in $(seq 50); do
  [ "$("$tessaline" --hosts "${no_office[@]}")" = "Microsoft Visual Basic" ] && break
  sleep 0.1
done

# Into the user's data folder, which the first backup fills with the template and the backup
# database.
database="$XDG_DATA_HOME/Tessaline/Backup Pruefprojekt.vbp.mdb"
expect "default folder: the path" "$database" "$("$tessaline" --backup vb6 "${no_office[@]}")"
expect "default folder: its files" "$(printf 'Backup Pruefprojekt.vbp.mdb\nCBackup.mdb\nTemplate.mdb')" \
  "$(ls "$XDG_DATA_HOME/Tessaline")"
expect records "$(printf 'Formular1|Pruefprojekt.vbp|Microsoft Visual Basic|Backup|6\nModul1|Pruefprojekt.vbp|Microsoft Visual Basic|Backup|6\nKonstanten|Pruefprojekt.vbp|Microsoft Visual Basic|Backup|6')" \
  "$(sqlite3 "$database" 'SELECT Titel, Projekt, Anwendung, Kategorie, Autor FROM Data ORDER BY ID')"
expect "texts are scrambled" "0" "$(sqlite3 "$database" "SELECT count(*) FROM Data WHERE Text LIKE '%Option%'")"
expect settings "|||Tessaline 4.15 generated backup." "$(sqlite3 "$database" 'SELECT DBTitel, DBAutor, DBVersion, DBComment FROM Settings')"

mkdir "$work/elsewhere"
expect "--to: the path" "$work/elsewhere/Backup Pruefprojekt.vbp.mdb" \
  "$(cd "$work" && "$tessaline" --backup vb6 --to elsewhere "${no_office[@]}")"
# The backup database takes the spreadsheet's modules only.
expect "--append: exit 1" "1" "$(status "$tessaline" --backup vb6 --append "${no_office[@]}")"
expect "--append: nothing written" "0" "$(sqlite3 "$XDG_DATA_HOME/Tessaline/CBackup.mdb" 'SELECT count(*) FROM Data')"

kill $session
wait $session 2>/dev/null || true

[ $failures -eq 0 ] && echo "all passed"
exit $failures
