#!/bin/sh
# web_stage_check.sh PYTHON SOURCE_DIR MOFFLES WORK_DIR: the web page's staged content checked by
# the game itself (tests/app/CMakeLists.txt).
set -eu
python=$1 src=$2 moffles=$3 work=$4
rm -rf "$work"
"$python" "$src/app/web/stage_content.py" --pick "$src/content" "$work/kept"
"$python" "$src/app/web/stage_content.py" --pick-first "$src/content" "$work/first"
# Something was left out, or this checks nothing.
[ "$(find "$src/content/art" -name '*.svg' -not -path '*/source/*' | wc -l)" -gt "$(find "$work/kept/art" -name '*.svg' | wc -l)" ]
[ ! -e "$work/first/scenes/Kitchen.json" ]
"$moffles" --check-content --content "$work/kept"
for seed in 1 2 3; do
  "$moffles" --headless --content "$work/kept" --monkey 4000 --seed "$seed"
done
"$moffles" --headless --content "$work/first" --seconds 6
