#!/usr/bin/env bash
# The range converter side by side on one 10,000 x 20 workbook (mixed texts, numbers, dates,
# formulas, colours, a few merges and comments; made by range_bench through the office):
#   - ours from the office's loaded document to the written HTML with formula lists (range_bench),
#     each stage on its own, and the same with the file's load by the same (running) office,
#   - `tintpress range … --to html --with-formulas -o` as a whole (office start included),
#   - LibreOffice's own HTML export of the same document already loaded in a running office
#     (`storeToURL` with the "HTML (StarCalc)" filter, through python3-uno): the same span as ours,
#   - LibreOffice's own `soffice --headless --convert-to html` (whole, and net of its start),
#   - pandas' read_excel(...).to_html() (python3-pandas, python3-openpyxl; installed if missing).
# Prints one Markdown table of seconds (median of RUNS runs).
#   bench/range_compare.sh
#   RUNS=3 bench/range_compare.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALINE_BUILD_DIR:-$root/build}
runs=${RUNS:-5}

need=()
for p in python3-pandas python3-openpyxl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  { $sudo apt-get install -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends "${need[@]}"; } >&2
fi
cmake --build "$build" --target range_bench tintpress >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
book="$work/book.xlsx"
"$build/bench/range_bench" --make "$book" --read "$book" --runs "$runs" --with-load > "$work/ours"
"$build/bench/range_bench" --read "$book" --runs "$runs" --rows 5000 > "$work/half"
value() { awk -v k="$1" '$1 == k { print $2 }' "${2:-$work/ours}"; }

# Median wall time of a command line, run RUNS times (after one warm-up run).
median() {
  /usr/bin/python3 - "$runs" "$@" <<'PY'
import subprocess, sys, time
runs = int(sys.argv[1]); command = sys.argv[2:]
subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
times = []
for _ in range(runs):
    t = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times.append(time.perf_counter() - t)
print("%.3f" % sorted(times)[len(times) // 2])
PY
}

profile="$work/lo-profile"
soffice=(/usr/lib/libreoffice/program/soffice --headless --norestore --nolockcheck
         "-env:UserInstallation=file://$profile")
/usr/bin/python3 - "$work/tiny.xlsx" <<'PY'
import sys, openpyxl
book = openpyxl.Workbook(); book.active["A1"] = 1; book.save(sys.argv[1])
PY
lo_whole=$(median "${soffice[@]}" --convert-to html --outdir "$work/lo" "$book")
lo_start=$(median "${soffice[@]}" --convert-to html --outdir "$work/lo" "$work/tiny.xlsx")
lo_net=$(/usr/bin/python3 -c "print('%.3f' % ($lo_whole - $lo_start))")
# The office's own export from its loaded document: one office of our own (profile and pipe of
# this run), the book loaded once, one warm-up export, then RUNS timed ones.
lo_loaded=$(/usr/bin/python3 - "$book" "$work/lo-loaded.html" "$runs" "$work/lo-store-profile" <<'PY'
import os, subprocess, sys, time, uno
from com.sun.star.beans import PropertyValue
book, out, runs, profile = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
def value(name, v):
    p = PropertyValue(); p.Name = name; p.Value = v; return p
pipe = "range_compare_%d" % os.getpid()
office = subprocess.Popen(["/usr/lib/libreoffice/program/soffice", "--headless", "--norestore", "--nolockcheck",
                           "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                           "--accept=pipe,name=%s;urp;" % pipe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(300):
        try:
            context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            time.sleep(0.1)
    else:
        sys.exit("range_compare: the office did not answer")
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(book), "_blank", 0, (value("Hidden", True),))
    url = uno.systemPathToFileUrl(out)
    arguments = (value("FilterName", "HTML (StarCalc)"),)
    document.storeToURL(url, arguments)
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        document.storeToURL(url, arguments)
        times.append(time.perf_counter() - t)
    document.close(True)
    print("%.3f" % sorted(times)[len(times) // 2])
    try:
        desktop.terminate()
    except Exception:
        pass
finally:
    try:
        office.wait(timeout=30)
    except subprocess.TimeoutExpired:
        office.kill()
PY
)
ours_whole=$(median "$build/addin/tintpress" range "$book" A1:T10000 --to html --with-formulas -o "$work/ours.htm")

pandas=$(/usr/bin/python3 - "$book" "$work/pandas.html" "$runs" <<'PY'
import sys, time, pandas
book, out, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = []
for _ in range(runs):
    t = time.perf_counter()
    with open(out, "w") as f:
        f.write(pandas.read_excel(book).to_html())
    times.append(time.perf_counter() - t)
print("%.3f" % sorted(times)[len(times) // 2])
PY
)

size() { /usr/bin/python3 -c "import os,sys; print('%.1f' % (os.path.getsize(sys.argv[1]) / 1e6))" "$1"; }
mb() { /usr/bin/python3 -c "print('%.1f' % ($1 / 1e6))"; }
echo "| 10,000 x 20 to HTML | seconds | output MB |"
echo "|---|---|---|"
echo "| ours, loaded document to written file | $(value total) | $(mb "$(value bytes)") |"
echo "| ours, the first 5,000 rows (linear: about half) | $(value total "$work/half") | $(mb "$(value bytes "$work/half")") |"
echo "| ours, the file loaded by the running office, then converted | $(value loaded) | |"
echo "| ours, \`tintpress range … -o\` as a whole (office start and load included) | $ours_whole | $(size "$work/ours.htm") |"
echo "| LibreOffice's own HTML export of the same loaded document (\`storeToURL\`, \"HTML (StarCalc)\"; no formulas, comments or input fields) | $lo_loaded | $(size "$work/lo-loaded.html") |"
echo "| LibreOffice \`--convert-to html\`, whole | $lo_whole | $(size "$work/lo/book.html") |"
echo "| LibreOffice \`--convert-to html\`, net of its start ($lo_start s for a one-cell file; load included) | $lo_net | |"
echo "| pandas \`read_excel(...).to_html()\` (load included) | $pandas | $(size "$work/pandas.html") |"
echo
echo "| ours, stage (loaded document to written file; the stages side by side each count their own time) | seconds |"
echo "|---|---|"
echo "| side by side on two threads, wall time of the stages below | $(value read.side_by_side) |"
echo "| - the model's cells made | $(value read.cells) |"
echo "| - columns (inside the office, one call) | $(value read.columns) |"
echo "| - formats: the sets with their properties (inside the office, one call), null date, number formats, and their mapping into the cells | $(value read.formats) |"
echo "| - rows (visible cells in one query, the visible rows' heights inside the office) | $(value read.rows) |"
echo "| - values (data array, formula cells, their formulas) | $(value read.values) |"
echo "| - texts (one call), and error results shown as their texts | $(value read.texts) |"
echo "| - formulas' local, English A1 and R1C1 forms (inside the office, per shape) | $(value read.formulas) |"
echo "| - comments (inside the office, one call) | $(value read.comments) |"
echo "| merges (inside the office, one call; after the others) | $(value read.merges) |"
echo "| read, all | $(value read) |"
echo "| RangeToHTML with the formula lists | $(value convert) |"
echo "| the file (Windows-1252, written as encoded, synced, renamed) | $(value write) |"
