#!/usr/bin/env bash
# Builds the .deb from the build folder, checks its control fields and lintian's
# verdict, unpacks it, checks the metadata of the unpacked tree and runs the
# unpacked companion tool.
#   package_test.sh BUILD_FOLDER VERSION
# Exits 77 (skipped) when a packaging tool is not installed.
set -euo pipefail
build=$1 version=$2
for tool in dpkg-shlibdeps lintian appstreamcli; do
    command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; exit 1; }
deb=$work/zolvar_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no $(basename "$deb")"; ls "$work"; exit 1; }

status=0
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Section)" = utils ] || { echo "Section: $(field Section)"; status=1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; status=1; }
# The libraries dpkg-shlibdeps found, and the data the windows load at run time.
for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 fonts-liberation qt6-translations-l10n; do
    field Depends | tr ',' '\n' | grep -q "^ *$package\b" || { echo "Depends lacks $package: $(field Depends)"; status=1; }
done
# What completes the package where it is at home.
for package in bash-completion qt6-wayland; do
    field Recommends | tr ',' '\n' | grep -q "^ *$package\b" || { echo "Recommends lacks $package: $(field Recommends)"; status=1; }
done
# A short description and a long one.
[ "$(field Description | wc -l)" -gt 3 ] || { echo "no long description"; status=1; }

root=$work/root
dpkg-deb -x "$deb" "$root"
for path in bin/zolvar bin/zolvar-cli share/man/man1/zolvar.1.gz share/man/man1/zolvar-cli.1.gz \
    share/bash-completion/completions/zolvar-cli share/applications/zolvar.desktop \
    share/metainfo/org.zolvar.zolvar.metainfo.xml share/icons/hicolor/scalable/apps/zolvar.svg \
    share/icons/hicolor/256x256/apps/zolvar.png share/zolvar/help/index.html share/doc/zolvar/copyright \
    share/locale/ru/LC_MESSAGES/zolvar-cli.mo share/man/ru/man1/zolvar-cli.1.gz share/mime/packages/zolvar.xml; do
    [ -e "$root/usr/$path" ] || { echo "the package lacks /usr/$path"; status=1; }
done

# The MIME package file only: the system's trigger builds the database.
[ -z "$(cd "$root/usr/share/mime" && find . -type f ! -path './packages/*')" ] || { echo "the package ships MIME cache files"; status=1; }

# The changelog's newest entry is this version's; the copyright file gives the licence.
zcat "$root/usr/share/doc/zolvar/changelog.gz" | head -n 1 | grep -qF "zolvar ($version)" ||
    { echo "the changelog's newest entry is not $version"; status=1; }
grep -q "MIT licence" "$root/usr/share/doc/zolvar/copyright" || { echo "the copyright file names no licence"; status=1; }

# The unpacked tool runs from where it lies.
out=$("$root/usr/bin/zolvar-cli" --version)
[ "$out" = "zolvar-cli $version" ] || { echo "unpacked zolvar-cli --version: $out"; status=1; }
out=$(printf 'Совершенно секретно!\n' | "$root/usr/bin/zolvar-cli" encipher shkt --utf8)
[ "$out" = "Сврен ертооешноскен!" ] || { echo "unpacked zolvar-cli enciphered: $out"; status=1; }
# It finds its catalogue beside itself, and so speaks Russian to a Russian user.
if locale -a | grep -qix 'ru_RU\.utf-\?8'; then
    out=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=ru_RU.UTF-8 "$root/usr/bin/zolvar-cli" --help)
    out=${out%%$'\n'*}
    [[ $out == "Использование: "* ]] || { echo "unpacked zolvar-cli --help under ru_RU.UTF-8: $out"; status=1; }
fi

# The metadata, desktop entry and icon, as a software centre finds them installed.
appstreamcli validate-tree --no-net "$root" || status=1

# Errors fail the package; whatever else lintian says is shown.
lintian --allow-root --tag-display-limit 0 "$deb" >"$work/lintian.log" || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then echo "lintian reports errors"; status=1; fi
exit $status
