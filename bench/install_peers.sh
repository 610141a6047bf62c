# Sourced by the side-by-side scripts: installs the other highlighters they compare against
# (Debian's highlight, source-highlight and pygments) when missing.
need=()
for p in highlight source-highlight python3-pygments; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  { $sudo apt-get update -q && $sudo apt-get install -y -q --no-install-recommends "${need[@]}"; } >&2
fi
