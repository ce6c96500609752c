#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt already uses: the first URIs: of
# /etc/apt/sources.list.d/*.sources, else the first deb line of /etc/apt/sources.list.
set -euo pipefail
uri=$(awk 'tolower($1) == "uris:" { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
  # "deb [options] URI suite ...": the URI is the first word after any [options].
  uri=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' /etc/apt/sources.list | head -n 1)
fi
[ -n "$uri" ] || { echo "apt-mirror.sh: no Debian mirror in this machine's apt sources" >&2; exit 1; }
echo "$uri"
