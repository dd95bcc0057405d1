# shellcheck shell=bash
# The tools for Windows (tools/dev/windows-deps.sh's table), each checked
# under wine as soon as it is built, and all of them rebuilt from the
# sources zip alone. Sourced by dev.sh.

# The emulated recorder (tests/recorder) that the Windows stages preload into
# wine: the sanitizer build's, which the tests made (the library itself is
# always built plain, without the sanitizers' runtime); where that build is
# not there, it is configured and only the library is built. Prints its path.
recorder_library() {
  build asan --target test-recorder >/dev/null
  local lib=$PWD/build/asan/tests/recorder/libtest-recorder.so
  [ -f "$lib" ] || { echo "the build of test-recorder left no $lib" >&2; return 1; }
  echo "$lib"
}

# The tools and their libraries, each checked under wine as soon as it is
# built (the table says what its prefix holds and which check runs it): the
# background builds them before Qt, so on a fresh machine this stage runs
# while Qt still builds. Each recipe prints its prefix at once from the
# cache, or waits for the background build of its key.
test_windows_tools() {
  stage "win: the bundled tools under wine"
  local name kind holds check script prefix file files prefixes=() started lib _
  while read -r name kind holds _ check; do
    script=$(win_dep_script "$name")
    [ "$kind" = library ] || [ -f "$script" ] || continue
    prefix=$(win_dep_prefix "$name")
    IFS=, read -ra files <<<"$holds"
    for file in "${files[@]}"; do
      [ -f "$prefix/$file" ] || { echo "$script gave no $file (got '$prefix')" >&2; return 1; }
    done
    prefixes+=("$prefix")
    [ "$kind" = tool ] || continue
    [ -f "$check" ] || { echo "no check for ${files[0]#bin/} ($check)" >&2; return 1; }
    "$check" "${files[@]/#/$prefix/}"
    if [ "$name" = cdrecord ]; then
      # Then a recorder for it: it scans, burns and erases through wine.
      stage "win: cdrecord.exe burns and erases through wine's SCSI pass-through, to the emulated recorder"
      started=$(date +%s)
      lib=$(recorder_library)
      packaging/windows/check-recorder.sh "$prefix/bin/cdrecord.exe" "$lib"
      echo "cdrecord.exe with the emulated recorder: $(($(date +%s) - started)) s"
    fi
  done < <(win_deps tool library)
  test_windows_tools_rebuild "${prefixes[@]}"
}

# The tools' sources as the sources zip gives them rebuild the very files
# that ship: the zip of the tools' prefixes unpacked into an empty folder
# whose name holds a blank, each build/<name>/ recipe run there with the
# zip's Debian source packages, an empty cache, no network (a network
# namespace of its own) and a dpkg-query that reports other versions than
# this machine's (as on another Debian 12 machine: the versions come from
# the zip's .dsc files), and each file compared with the cached one as the
# table says: byte for byte, a library's .a but for its objects' time
# stamps (nasm's, which no program carries: tools/same-archive.py),
# ffmpeg's programs but for the link time ffmpeg's own link flags let GNU ld
# write, and the checksum over it (tools/same-pe.py). A library is rebuilt
# before the tool that links it in (the sources zip's build/ffmpeg/ holds
# their recipes too and runs them first, and finds them rebuilt). ffmpeg's
# C sources compile through ccache, so that its rebuild compiles only what
# differs from the build that ships.
test_windows_tools_rebuild() {  # test_windows_tools_rebuild <tool prefix>...
  stage "win: the tools rebuilt from their sources zip alone, offline"
  local tmp prefix name kind holds compared rebuilt started file same rc=0 _
  local standin=$PWD/tests/build/standin files
  declare -A how=() held=()
  while read -r name kind holds compared _; do how[$name]=$compared; held[$name]=$holds; done < <(win_deps)
  tmp=$(mktemp -d /tmp/torvane-rebuild.XXXXXX)
  started=$(date +%s)
  packaging/windows/make-sources-zip.sh "$tmp/sources.zip" rebuild "$@" >/dev/null &&
    unzip -q "$tmp/sources.zip" -d "$tmp/My Downloads" || rc=1
  for prefix in "$@"; do
    [ "$rc" -eq 0 ] || break
    name=$(basename "$prefix" | sed 's/-[0-9].*$//')
    IFS=, read -ra files <<<"${held[$name]}"
    rebuilt=$(cd "$tmp/My Downloads/"*/ && PATH="$standin:$PATH" \
      TORVANE_CACHE=$tmp/cache TORVANE_DEBIAN_SOURCES=$PWD/debian-source \
      unshare -rn nice -n 10 bash "build/$name/cmake/build-$name-mingw.sh" 2>"$tmp/$name.log" | tail -n 1) ||
      { tail -n 40 "$tmp/$name.log" >&2; echo "$name: the rebuild from the sources zip failed" >&2; rc=1; break; }
    for file in "${files[@]}"; do
      case ${how[$name]} in
        cmp) cmp "$prefix/$file" "$rebuilt/$file" && same=1 || same=0 ;;
        same-pe | same-archive) python3 "tools/${how[$name]}.py" "$prefix/$file" "$rebuilt/$file" && same=1 || same=0 ;;
        *) echo "$name: no way to compare its rebuild ('${how[$name]}')" >&2; same=0 ;;
      esac
      if [ "$same" -eq 1 ]; then
        echo "$(basename "$file"): rebuilt from the sources zip, offline: the same $(stat -c %s "$rebuilt/$file") bytes"
      else
        echo "$(basename "$file") rebuilt from the sources zip differs from the one that ships" >&2
        rc=1
      fi
    done
  done
  rm -rf "$tmp"
  echo "rebuild from the sources zip: $(($(date +%s) - started)) s"
  return "$rc"
}
