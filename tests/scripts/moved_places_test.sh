#!/usr/bin/env bash
# usage: moved_places_test.sh SOURCE-DIR
# data/moved_places.tsv is what the gazetteer's history gives: a change of the gazetteer
# that forgot to rebuild the list fails here. Without the history (an export, a shallow
# clone) there is nothing to compare, and the test is skipped.
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    [[ $(git rev-parse --is-shallow-repository) == true ]]; then
    echo "no git history here: skipped"
    exit 77
fi
python3 tools/gazetteer/moved_places.py --check
