#!/usr/bin/env bash
# Checks that the translations are complete: lupdate, run over the sources into a copy of
# each .ts file, finds no text the file lacks and none it holds that the program no longer
# says, and lrelease finds every text translated. `--update` writes lupdate's result back
# (new texts then wait, unfinished, for their translation).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)
lupdate=("$bin/lupdate" -locations none -no-obsolete -source-language ru_RU -extensions cpp,h src)
failed=0
for ts in translations/*.ts; do
  if [ "${1:-}" = --update ]; then
    "${lupdate[@]}" -ts "$ts" >/dev/null
    continue
  fi
  copy=$(mktemp --suffix=.ts)
  cp "$ts" "$copy"
  "${lupdate[@]}" -ts "$copy" >/dev/null
  if ! diff -u "$ts" "$copy" >"$copy.diff"; then
    echo "$ts: the sources' texts differ from the file's (run tools/check_translations.sh --update, then translate):" >&2
    grep '^[-+] *<source>' "$copy.diff" | head -n 20 >&2 || head -n 40 "$copy.diff" >&2
    failed=1
  fi
  report=$("$bin/lrelease" "$copy" -qm "${copy%.ts}.qm" 2>&1)
  if ! grep -q ' 0 unfinished' <<<"$report" || grep -q 'untranslated' <<<"$report"; then
    echo "$ts: not every text is translated: $report" >&2
    failed=1
  fi
  rm -f "$copy" "$copy.diff" "${copy%.ts}.qm"
done
if [ "${1:-}" = --update ]; then
  echo "translations: brought up to date; texts still to translate are marked unfinished"
elif [ "$failed" -eq 0 ]; then
  echo "translations: complete"
fi
exit "$failed"
