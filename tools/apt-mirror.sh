#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt already uses: the first URIs: of
# /etc/apt/sources.list.d/*.sources, else the first deb line of /etc/apt/sources.list. Only an
# enabled deb entry over http(s) for this release's main counts, so a security, a
# third-party or a local (mirror+file:, cdrom:) source is passed over.
set -euo pipefail
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
uri=
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  # deb822 stanzas, blank-line separated; a field's value may go on over indented lines.
  uri=$(awk -v want="$codename" '
    function check() {
      if (types ~ /(^| )deb( |$)/ && tolower(enabled) !~ /^(no|false|off|without|disable)$/ &&
          (" " suites " ") ~ (" " want " ") &&
          (" " components " ") ~ / main / && first != "") { print first; found = 1; exit }
      types = suites = components = enabled = first = ""
    }
    /^[ \t]*$/ { check(); next }
    /^[ \t]*#/ { next }
    /^[^ \t]/ { field = ""; if (match($0, /^[^:]*:/)) { field = tolower(substr($0, 1, RLENGTH - 1)); $0 = substr($0, RLENGTH + 1) } }
    { for (i = 1; i <= NF; i++) {
        if (field == "types") types = types " " $i
        else if (field == "suites") suites = suites " " $i
        else if (field == "components") components = components " " $i
        else if (field == "enabled") enabled = $i
        else if (field == "uris" && first == "" && $i ~ /^https?:\/\//) first = $i } }
    END { if (!found) check() }' "$f")
  [ -n "$uri" ] && break
done
if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
  # "deb [options] URI suite component...".
  uri=$(awk -v want="$codename" '
    $1 == "deb" { i = 2; if ($i ~ /^\[/) while (i <= NF && $i !~ /\]$/) i++; if ($i ~ /^\[/ || $i ~ /\]$/) i++
      if ($i ~ /^https?:\/\// && $(i + 1) == want) for (j = i + 2; j <= NF; j++) if ($j == "main") { print $i; exit } }' \
    /etc/apt/sources.list)
fi
[ -n "$uri" ] || { echo "apt-mirror.sh: no Debian mirror for $codename main in this machine's apt sources" >&2; exit 1; }
echo "$uri"
