#!/usr/bin/env bash
# Every file of the Windows download that was not built from this
# repository has its Debian source package in the sources zip
# (debian-source/<package>_<version>.dsc) and its licence texts in the
# download's licenses\ (a folder with at least one file). The mingw-w64
# runtime DLLs, whose sources the sources zip does not carry (the GCC Runtime
# Library Exception asks for none), need their source packages named in the
# sources zip's README.txt instead. A file of no known origin fails.
#   packaging/windows/check-provenance.sh <Torvane-...-win64.zip> <Torvane-...-win64-sources.zip>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <download.zip> <sources.zip>" >&2; exit 2; }
python3 - "$1" "$2" <<'PY'
import fnmatch, re, sys, zipfile

# path in the download | source packages ("-": built from this repository;
# "readme:" first: named in the sources zip's README) | licence folder
ORIGINS = [
    ("Torvane.exe", "-", None),
    ("README.txt", "-", None),
    ("LICENSE.txt", "-", None),
    ("licenses/*", "-", None),
    ("translations/torvane_*.qm", "-", None),
    ("Qt6*.dll", "qt6-base", "licenses/Qt"),
    ("platforms/*.dll", "qt6-base", "licenses/Qt"),
    ("styles/*.dll", "qt6-base", "licenses/Qt"),
    ("imageformats/*.dll", "qt6-base", "licenses/Qt"),
    ("translations/qtbase_*.qm", "qt6-translations", "licenses/Qt-translations"),
    ("vcdimager.exe", "vcdimager libcdio popt", "licenses/vcdimager"),
    ("vcdxbuild.exe", "vcdimager libcdio popt libxml2", "licenses/vcdimager"),
    ("cdrecord.exe", "cdrkit", "licenses/cdrecord"),
    ("ffmpeg.exe", "ffmpeg dav1d zimg zlib", "licenses/ffmpeg"),
    ("ffprobe.exe", "ffmpeg dav1d zimg zlib", "licenses/ffmpeg"),
    ("libstdc++-6.dll", "readme: gcc-mingw-w64", "licenses/mingw-w64"),
    ("libgcc_s_seh-1.dll", "readme: gcc-mingw-w64", "licenses/mingw-w64"),
    ("libwinpthread-1.dll", "readme: mingw-w64", "licenses/mingw-w64"),
]

download, sources = sys.argv[1], sys.argv[2]
files = [n for n in zipfile.ZipFile(download).namelist() if not n.endswith("/")]
with zipfile.ZipFile(sources) as z:
    names = z.namelist()
    packages = set()
    for n in names:
        m = re.search(r"/debian-source/([^/_]+)_[^/]+\.dsc$", n)
        if m:
            packages.add(m.group(1))
    readme = "".join(z.read(n).decode("utf-8", "replace") for n in names if re.search(r"^[^/]+/README\.txt$", n))

problems, seen = [], {}
for f in files:
    for pattern, origin, licences in ORIGINS:
        if fnmatch.fnmatchcase(f, pattern):
            break
    else:
        problems.append("%s: of no known origin" % f)
        continue
    if origin == "-":
        continue
    wanted = origin.split()
    if wanted[0] == "readme:":
        missing = [p for p in wanted[1:] if not re.search(r"\b%s\b" % re.escape(p), readme)]
        where = "named in the sources zip's README.txt"
    else:
        missing = [p for p in wanted if p not in packages]
        where = "in the sources zip"
    for p in missing:
        problems.append("%s: its source package %s is not %s" % (f, p, where))
    if not any(g.startswith(licences + "/") for g in files):
        problems.append("%s: no licence texts in %s\\" % (f, licences.replace("/", "\\")))
    seen.setdefault(origin, []).append(f)

for origin, fs in sorted(seen.items()):
    print("check-provenance: %s: %s" % (origin.replace("readme: ", "named in the README: "), " ".join(sorted(fs))))
if problems:
    for p in problems:
        print("check-provenance: FAILED: %s" % p, file=sys.stderr)
    sys.exit(1)
print("check-provenance: %d files, each built here or with its source package and licence" % len(files))
PY
