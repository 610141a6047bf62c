#!/usr/bin/env bash
# Every method and property of the connector reached from a shell with gdbus, on the session
# bus the test runs in: gdbus_test.sh BRIDGEWAY PROJECT.vbp
set -euo pipefail
bridgeway=$1
project=$2
dest=(--session --dest org.tessaline.Bridgeway)
failures=0

expect() {  # expect NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  fi
}
call() {  # call METHOD ARGS...: the reply, or the error's text
  gdbus call "${dest[@]}" --object-path /CVBConnection \
    --method "org.tessaline.Bridgeway.CVBConnection.$1" "${@:2}" 2>&1 || true
}
property() {  # property PATH INTERFACE NAME
  gdbus call "${dest[@]}" --object-path "$1" --method org.freedesktop.DBus.Properties.Get "$2" "$3" 2>&1 || true
}

"$bridgeway" --project "$project" --active Konstanten >/dev/null &
session=$!
trap 'kill $session 2>/dev/null || true' EXIT
gdbus wait --session --timeout 10 org.tessaline.Bridgeway

expect vbe "(<objectpath '/VBE'>,)" "$(property /VBIDEConnect org.tessaline.Bridgeway.VBIDEConnect vbe)"
expect CVBC "(<objectpath '/CVBConnection'>,)" "$(property /VBIDEConnect org.tessaline.Bridgeway.VBIDEConnect CVBC)"
expect VBE.Name "(<'Microsoft Visual Basic'>,)" "$(property /VBE org.tessaline.Bridgeway.VBE Name)"
expect ActiveVBProject "(<objectpath '/VBE/ActiveVBProject'>,)" \
  "$(property /VBE org.tessaline.Bridgeway.VBE ActiveVBProject)"
expect FileName "(<'$(realpath -s "$project")'>,)" \
  "$(property /VBE/ActiveVBProject org.tessaline.Bridgeway.VBProject FileName)"

expect GetVBEName "('Microsoft Visual Basic',)" "$(call GetVBEName)"
expect GetActiveProject "('Prüfprojekt',)" "$(call GetActiveProject)"
expect GetComponents "(3,)" "$(call GetComponents)"
expect GetComponentName "('Modul1',)" "$(call GetComponentName 2)"
konstanten="\"Option Explicit\\r\\n' Nur Deklarationen: Größen in Millimetern\\r\\nPublic Breite As Long\\r\\nPublic Höhe As Long\\r\\nPublic Event Geändert()\""
expect GetActiveCodeModule "($konstanten,)" "$(call GetActiveCodeModule)"
expect "GetComponentCode by name" "($konstanten,)" "$(call GetComponentCode '<"Konstanten">')"
expect "GetComponentCode by int16" "($konstanten,)" "$(call GetComponentCode '<int16 3>')"
expect GetComponentMembers "([('Summe', 1, 7), ('Prüfe', 1, 11)],)" "$(call GetComponentMembers '<2>')"
expect "GetComponentMembers, declarations only" "(@a(sii) [],)" "$(call GetComponentMembers '<"Konstanten">')"
expect GetMemberCode "('Public Function Summe(ByVal a As Long, ByVal b As Long) As Long\\r\\n    Summe = a + b\\r\\n    End Function\\r\\n',)" \
  "$(call GetMemberCode '<"Modul1">' '("Summe", 1, 7)')"
expect "GetMemberCode of a property" "('',)" "$(call GetMemberCode '<1>' '("Titel", 2, 4)')"
expect "GetComponentCode of count + 1" \
  "Error: GDBus.Error:org.tessaline.Automation.Error: 0x800403E8 Bridgeway.m_VBEonnection: Index ausserhalb des zulässigen Bereiches." \
  "$(call GetComponentCode '<4>')"
expect "GetComponentCode of a double" \
  "Error: GDBus.Error:org.tessaline.Automation.Error: 0x800403EB Bridgeway.CVBConnection: Modul nicht gefunden." \
  "$(call GetComponentCode '<4.0>')"
expect "GetMemberCode of an empty name" \
  "Error: GDBus.Error:org.tessaline.Automation.Error: 0x800403EA Bridgeway.CVBConnection: Unzulässige Bezeichnung." \
  "$(call GetMemberCode '<"">' '("Summe", 1, 7)')"

introspection=$(gdbus introspect "${dest[@]}" --object-path /CVBConnection)
for description in "Returns the name of the IDE." "Returns the name of the active project." \
                   "Returns the sources of the active module." "Returns the number of the modules in active project."; do
  grep -qF "@org.freedesktop.DBus.Description(\"$description\")" <<<"$introspection" ||
    { echo "FAIL introspection lacks \"$description\""; failures=$((failures + 1)); }
done
grep -qF "GetMemberCode(in  v Item," <<<"$introspection" || { echo "FAIL GetMemberCode's signature"; failures=$((failures + 1)); }

kill "$session"
wait "$session" || { echo "FAIL the session did not end cleanly"; failures=$((failures + 1)); }
trap - EXIT
# Ended: the bus starts a connector without an IDE for the next client.
expect "CVBC after the end" "(<objectpath '/'>,)" "$(property /VBIDEConnect org.tessaline.Bridgeway.VBIDEConnect CVBC)"

[ "$failures" -eq 0 ] && echo "all gdbus checks passed"
exit "$failures"
