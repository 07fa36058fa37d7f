#!/usr/bin/env bash
# The layers hold in the build, not only in the docs:
# - a source file includes headers of its own module and of modules its library links, and
#   of no other (the links are in LAYERS, written by CMake from the targets);
# - the engines link neither the terminal library (ncursesw) nor the image library (libpng),
#   and their test programs need neither at run time.
# Usage: layers_test.sh SOURCE_DIR LAYERS_FILE ENGINE_EXECUTABLE...
set -euo pipefail
top=$1
layers=$2
shift 2
status=0

declare -A allowed
while IFS=: read -r module deps; do
    allowed[$module]=" $module $deps "
done <"$layers"

for module in "${!allowed[@]}"; do
    for file in "$top/src/$module"/*.h "$top/src/$module"/*.cpp; do
        [[ -e "$file" ]] || continue
        while IFS= read -r used; do
            [[ -d "$top/src/$used" ]] || continue  # a system or generated header
            if [[ "${allowed[$module]}" != *" $used "* ]]; then
                echo "${file#"$top"/} includes $used/, which the $module library does not link" >&2
                status=1
            fi
        done < <(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' "$file" | sort -u)
    done
done

# The engines may not even link the libraries that reach ncursesw or libpng.
for engine in platform calendar bgi astro tides places print activity forecast query; do
    for forbidden in terminal image; do
        if [[ "${allowed[$engine]}" == *" $forbidden "* ]]; then
            echo "the $engine library links $forbidden" >&2
            status=1
        fi
    done
done

for program in "$@"; do
    if ldd "$program" | grep -E 'libncurses|libtinfo|libpng'; then
        echo "$(basename "$program") links a terminal or image library" >&2
        status=1
    fi
done
exit $status
