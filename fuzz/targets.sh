# Sourced by fuzz/run, fuzz/ci and fuzz/keep: the targets, their build in
# build-fuzz, their seeds and the sanitizers' settings. Run from the
# repository's top folder.

all_targets=(fuzz_bmp fuzz_ico fuzz_wmf fuzz_emf fuzz_jpeg fuzz_picture_file fuzz_picture_data fuzz_form_description
  fuzz_render)
build=build-fuzz
corpus=${PIXBLOCK_CORPUS:-$PWD/../shared/corpus}

# clang and libFuzzer's runtime (libclang_rt.fuzzer) come with the fuzz set.
build_targets() {
  scripts/setup fuzz
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPIXBLOCK_FUZZ=ON -DPIXBLOCK_TESTS=OFF >/dev/null
  cmake --build "$build" --target "$@" -j"$(nproc)"
}

# A 64 MB quarantine of freed memory rather than AddressSanitizer's 256 MB:
# the resident limit is the program's budget, and a Qt target's many small
# frees otherwise fill half of it (the EMF target was stopped at 514 MB
# during its seeds, 236 MB of it quarantine, though no input held over 85).
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:quarantine_size_mb=64
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The shared corpus's files for a target: "folder pattern" lines. Broken
# folders hold files with any extension.
corpus_seeds() {
  case "$1" in
    fuzz_bmp) printf '%s\n' "bmpsuite/g *.bmp" "bmpsuite/q *" "bmpsuite/b *" "bmpsuite/x *.bmp" ;;
    fuzz_ico) printf '%s\n' "ico *.ico" "ico/broken *" ;;
    fuzz_wmf) printf '%s\n' "wmf *.wmf" "wmf/broken *" ;;
    fuzz_emf) printf '%s\n' "emf *.emf" "emf/bounds *.emf" "emf/broken *" ;;
    fuzz_jpeg) printf '%s\n' "jpeg *.jp*g" "jpeg/broken *" ;;
  esac
}

# The whole-file target's first byte picks the extension (the order of
# Extensions in fuzz_picture_file.cpp); the stored-picture target's input
# starts with a class name and a length (picture_data.h); the render
# target's with a class (the order of Classes in fuzz_render.cpp), a size
# and a ground: here 128 x 96 (less one each), none.
file_prefix() {
  case "$1" in
    bmpsuite/*) printf '\x00' ;; ico*) printf '\x01' ;; wmf*) printf '\x02' ;; emf*) printf '\x03' ;; jpeg*) printf '\x04' ;;
  esac
}
render_prefix() {
  local class
  case "$1" in
    bmpsuite/*) class='\x00' ;; ico*) class='\x01' ;; wmf* | emf*) class='\x02' ;; jpeg*) class='\x03' ;;
  esac
  printf "$class"'\x7f\x00\x5f\x00\x00'
}
stored_prefix() {
  local name
  case "$1" in
    bmpsuite/*) name=TBitmap ;; ico*) name=TIcon ;; wmf* | emf*) name=TMetafile ;; jpeg*) name=TJPEGImage ;;
  esac
  local size=$2
  printf "\\x$(printf %02x ${#name})%s\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8 & 255)))\\x$(printf %02x $((size >> 16 & 255)))\\x$(printf %02x $((size >> 24 & 255)))" "$name"
}

# Copies into folder $2 the seeds of target $1: its kept corpus, its kept
# findings and the shared corpus's files (wrapped for the two loading
# targets). Nothing is written where the seeds come from.
copy_seeds() {
  local target=$1 into=$2
  mkdir -p "$into"
  for folder in "fuzz/corpus/$target" "fuzz/regressions/$target"; do
    [ -d "$folder" ] && find "$folder" -maxdepth 1 -type f ! -name README.md -exec cp -n {} "$into/" \;
  done
  case "$target" in
    fuzz_form_description) cp -n resources/main_window.form "$into/" ;;
    fuzz_picture_file | fuzz_picture_data | fuzz_render)
      local source file
      for source in bmpsuite/g bmpsuite/b ico ico/broken wmf wmf/broken emf emf/bounds emf/broken jpeg jpeg/broken; do
        [ -d "$corpus/$source" ] || continue
        for file in "$corpus/$source"/*; do
          [ -f "$file" ] || continue
          local out="$into/${source//\//-}-$(basename "$file")"
          [ -e "$out" ] && continue
          if [ "$target" = fuzz_picture_file ]; then
            { file_prefix "$source"; cat "$file"; } >"$out"
          elif [ "$target" = fuzz_render ]; then
            { render_prefix "$source"; cat "$file"; } >"$out"
          else
            { stored_prefix "$source" "$(stat -c %s "$file")"; cat "$file"; } >"$out"
          fi
        done
      done
      # The form description's own stored picture, as the build packs it.
      if [ "$target" = fuzz_picture_data ] && [ ! -e "$into/builtin_picture" ]; then
        { stored_prefix jpeg "$(stat -c %s resources/builtin_picture.jpg)"; cat resources/builtin_picture.jpg; } \
          >"$into/builtin_picture"
      fi
      ;;
    *)
      local folder pattern
      while read -r folder pattern; do
        [ -d "$corpus/$folder" ] && find "$corpus/$folder" -maxdepth 1 -type f -iname "$pattern" -exec cp -n {} "$into/" \;
      done < <(corpus_seeds "$target")
      ;;
  esac
  chmod -R u+w "$into"
}
