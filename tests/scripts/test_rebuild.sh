#!/usr/bin/env bash
# A rebuild keeps the collection. On a copy of the tree with a build of its
# own (the checkout's build/app/db.mdb is never touched): a fresh build
# writes the sample collection; a collection changed in the application
# folder is still there, byte for byte and the same file, after a source of
# the database layer and the sample's seed have changed and the build has run
# again, and after a clean; a folder whose collection was removed gets the
# sample again.
set -uo pipefail
source_dir="$1"
cxx="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/arbre"
build="$work/build"
app="$build/app"
fail=0
echec() { echo "FAIL: $*"; fail=1; }

mkdir -p "$tree"
for f in "$source_dir"/* "$source_dir"/.clang-format; do
  case "$(basename "$f")" in build*) continue ;; esac
  [ -e "$f" ] && cp -a "$f" "$tree/"
done

# Only what the collection's step needs is built, without optimisation, to
# keep the run short; its rules are those of every build type.
construire() {  # log file
  cmake --build "$build" -j 2 --target appdir >"$1" 2>&1 || { echo "FAIL: the build failed:"; cat "$1"; exit 1; }
}
cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Essai ${cxx:+-DCMAKE_CXX_COMPILER="$cxx"} \
  >"$work/configure.log" 2>&1 || { echo "FAIL: configure:"; cat "$work/configure.log"; exit 1; }
construire "$work/1.log"

# The sample, as the tool writes it from the seed.
"$build/src/tools/brivanta-mkdb" "$tree/appdir/seed/collection.json" "$work/exemple.mdb" \
  || { echo "FAIL: the tool does not write the sample"; exit 1; }
cmp -s "$app/db.mdb" "$work/exemple.mdb" || echec "a fresh build did not write the sample collection"

# The user's change: a note at the end of Alexander's preparation.
note="Ma note, tapée après la première construction."
sed "s/Râper un peu de noix de muscade sur le dessus\./& $note/" \
  "$tree/appdir/seed/collection.json" >"$work/note.json"
grep -q "$note" "$work/note.json" || { echo "FAIL: the note is not in the changed seed"; exit 1; }
"$build/src/tools/brivanta-mkdb" "$work/note.json" "$work/note.mdb" || exit 1
cp "$work/note.mdb" "$app/db.mdb"
cp "$app/db.mdb" "$work/gardee.mdb"
inode=$(stat -c %i "$app/db.mdb")

gardee() {  # what was done
  if [ ! -f "$app/db.mdb" ]; then echec "$1: the collection is gone"; return; fi
  cmp -s "$app/db.mdb" "$work/gardee.mdb" || echec "$1: the collection was changed"
  grep -q -a "$note" "$app/db.mdb" || echec "$1: the note is gone"
  [ "$(stat -c %i "$app/db.mdb")" = "$inode" ] || echec "$1: the collection is another file"
  [ -z "$(find "$app" -maxdepth 1 -name 'db.mdb?*')" ] || echec "$1: files left beside it: $(ls "$app")"
}

# An update of the repository: the database layer and the seed change.
echo "// changed" >>"$tree/src/db/Collection.cpp"
echo " " >>"$tree/appdir/seed/collection.json"
construire "$work/2.log"
grep -q "Linking CXX executable src/tools/brivanta-mkdb" "$work/2.log" \
  || echec "the tool was not built again, so the rebuild proves nothing: $(cat "$work/2.log")"
gardee "a rebuild after a change to the database layer and the seed"

# A collection removed by hand: the next build writes the sample.
rm "$app/db.mdb"
construire "$work/4.log"
cmp -s "$app/db.mdb" "$work/exemple.mdb" || echec "a build on a folder without collection did not write the sample"

# A clean removes what the build made, never the collection.
cp "$work/gardee.mdb" "$app/db.mdb"
inode=$(stat -c %i "$app/db.mdb")
cmake --build "$build" --target clean >"$work/5.log" 2>&1 || { cat "$work/5.log"; exit 1; }
gardee "a clean"

[ $fail -eq 0 ] && echo "PASS: the collection changed in the application folder outlived a rebuild and a clean; a fresh build wrote the sample"
exit $fail
