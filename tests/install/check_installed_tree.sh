#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR, prefix /usr as in the
# Debian package) and checks what a user would get: both programs start from
# there, the desktop entry and the AppStream metainfo validate, the icons have
# their sizes, and the manual pages render and name every command and option
# that the program's own help lists.
#
#   check_installed_tree.sh CMAKE BUILD_DIR STAGE_DIR GUI(ON|OFF) VERSION
#
# Exits 77 (skipped) when a checking tool is not installed.
set -euo pipefail

cmake=$1 build_dir=$2 stage=$3 gui=$4 version=$5
app_id=io.github.kinecalc.kinecalc
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

skip_without() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: '$tool' is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
}

skip_without man timeout
if [ "$gui" = ON ]; then
  skip_without desktop-file-validate appstreamcli file
fi

rm -rf "$stage"
if ! DESTDIR="$stage" "$cmake" --install "$build_dir" --prefix /usr >"$stage.log" 2>&1; then
  cat "$stage.log" >&2
  echo "FAIL: cmake --install into $stage (is the whole build done?)" >&2
  exit 1
fi
prefix=$stage/usr

# Everything the package promises, where a desktop looks for it.
expected=(bin/kinecalc-cli share/man/man1/kinecalc-cli.1.gz share/doc/kinecalc/copyright)
if [ "$gui" = ON ]; then
  expected+=(bin/kinecalc share/man/man1/kinecalc.1.gz
             "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
             share/icons/hicolor/scalable/apps/kinecalc.svg)
fi
for path in "${expected[@]}"; do
  [ -e "$prefix/$path" ] || fail "not installed: $path"
done

# kinecalc-cli from the staging folder: the whole catalogue, as the built one prints it.
cli=$prefix/bin/kinecalc-cli
if rows=$("$cli" machines); then
  [ "$(wc -l <<<"$rows")" -eq 18 ] || fail "kinecalc-cli machines: not 18 rows:"$'\n'"$rows"
  for index in $(seq 0 17); do
    grep -q "^$index"$'\t' <<<"$rows" || fail "kinecalc-cli machines: no row $index"
  done
  [ "$rows" = "$("$build_dir/cli/kinecalc-cli" machines)" ] ||
    fail "kinecalc-cli machines: the installed program prints other rows than the built one"
else
  fail "installed kinecalc-cli machines exited with $?"
fi

if [ "$gui" = ON ]; then
  # The window program starts and keeps running until it is stopped.
  status=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/kinecalc" 2>"$stage/kinecalc.err" || status=$?
  [ "$status" -eq 124 ] ||
    fail "installed kinecalc did not keep running (exit $status): $(cat "$stage/kinecalc.err")"

  desktop=$prefix/share/applications/$app_id.desktop
  metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
  desktop-file-validate "$desktop" || fail "desktop-file-validate $app_id.desktop"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $app_id.metainfo.xml"
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"

  # The entry starts an installed program and shows an installed icon.
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon_name.png
    description=$(file -b "$png")
    [[ $description == "PNG image data, $size x $size,"* ]] || fail "icon $png: $description"
  done
  # The newest release of the metainfo is this version.
  newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  [ "$newest" = "$version" ] || fail "metainfo: newest release $newest, the program is $version"
fi

# Every page renders as plain text, without a complaint from groff.
pages=(kinecalc-cli)
[ "$gui" = ON ] && pages+=(kinecalc)
for page in "${pages[@]}"; do
  LC_ALL=C.UTF-8 MANWIDTH=100 man -l "$prefix/share/man/man1/$page.1.gz" >"$stage/$page.txt" 2>"$stage/man.err" ||
    fail "man -l $page.1.gz failed"
  [ ! -s "$stage/man.err" ] || fail "man -l $page.1.gz: $(cat "$stage/man.err")"
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS"; do
    grep -qx "$section" "$stage/$page.txt" || fail "man $page: no section $section"
  done
done

# man kinecalc-cli names every command of the program's help, each in a
# subsection of its own that names each of the command's options.
cli_page=$(cat "$stage/kinecalc-cli.txt")
options_of() {  # the option names in a help text: -x and --xyz from the option lines
  grep -E '^ +-' | sed -E 's/^ +//; s/ .*//' | tr ',' '\n' | grep -E '^--?[A-Za-z]' || true
}
commands=$("$cli" --help | sed -n '/^Subcommands:/,$p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "kinecalc-cli --help lists no commands"
for option in $("$cli" --help | options_of); do
  grep -qE -- "(^|[ ,(\[])$option([ ,)]|\$)" <<<"$cli_page" || fail "man kinecalc-cli: no $option"
done
for command in $commands; do
  block=$(awk -v c="$command" '$0 ~ "^   " c "( |$)" {on=1; print; next} /^[^ ]/ || /^   [^ ]/ {on=0} on' \
          <<<"$cli_page")
  if [ -z "$block" ]; then
    fail "man kinecalc-cli: no subsection for the command $command"
    continue
  fi
  for option in $("$cli" "$command" --help | options_of); do
    case $option in -h | --help) continue ;; esac  # one entry under OPTIONS
    grep -qE -- "(^|[ ,(\[|])$option([ ,)]|\]|\$)" <<<"$block" ||
      fail "man kinecalc-cli: the command $command has no $option"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installed tree failed" >&2
  exit 1
fi
echo "installed tree in $stage: all checks passed"
