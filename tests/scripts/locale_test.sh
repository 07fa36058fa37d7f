#!/usr/bin/env bash
# usage: locale_test.sh PATH-TO-VERUDA
# Under a German or Turkish locale the program writes the same chart and reports as under C:
# only the character set comes from the locale. The locales are compiled into a private
# folder; the test is skipped (exit 77) where the locale sources are not installed.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in de_DE tr_TR; do
    if ! command -v localedef >/dev/null || [[ ! -f /usr/share/i18n/locales/$name ]]; then
        echo "SKIP: no locale sources for $name"
        exit 77
    fi
    localedef -i "$name" -f UTF-8 "$work/$name.UTF-8" 2>/dev/null || true
    [[ -d "$work/$name.UTF-8" ]] || { echo "SKIP: localedef failed for $name"; exit 77; }
done
cd "$work"
run() {  # run LOCALE ARGS...: the program's output under the locale
    local locale=$1
    shift
    LOCPATH=$work LC_ALL=$locale VERUDA_YEAR=1994 TZ=America/Chicago "$program" "$@"
}
status=0
for locale in de_DE.UTF-8 tr_TR.UTF-8; do
    # The locale must really be in force, or the comparison proves nothing.
    env LOCPATH="$work" LC_ALL="$locale" printf '%.1f\n' 87.5 | grep -qF '87,5' ||
        { echo "FAIL: $locale did not load"; exit 1; }
    for args in "chart --place Prattville --date 06-21 --png -" \
                "chart --place Prattville --date 06-21 --mode 1 --png -" \
                "events --place Prattville --date 06-21 --format json" \
                "tide --place 13,0,0 --date 06-21"; do
        # shellcheck disable=SC2086
        if ! cmp -s <(run C $args) <(run "$locale" $args); then
            echo "FAIL: '$args' differs under $locale" >&2
            status=1
        fi
    done
done
exit $status
