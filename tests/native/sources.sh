# The sources sources.txt marks native (they build without Windows), with stand-ins for the
# three screen handlers. Sourced with root set to the project's folder.
native_sources=()
while read -r source mark; do
  if [[ $mark == native && $source != \#* ]]; then native_sources+=("$source"); fi
done <"$root/sources.txt"
native_sources+=(tests/fuzz/platform_doubles.cpp)
