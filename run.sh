#!/usr/bin/env bash
# The program's main job on its own samples: reading runs through the
# simulated reader, answering the run's questions from an answers file, and
# the records they wrote:
#   - the sample exam deck (samples/exam-clean.deck, layout EXAM);
#   - the sample registration deck (layout REGISTRATION, barcode on): a
#     fixed value, running numbers, a stop value, a duplicate check, a year
#     out of its bounds corrected by the operator, and a sheet without a
#     barcode that is dropped;
#   - the sample scans (samples/scans, layout EXAM): two exam sheets scanned
#     front and back, read as pictures instead of through a mark reader;
#   - the sample answer key (samples/exam-key.deck, one sheet per booklet
#     type), read the same way, and the exam records scored against it
#     (build/demo/exam-results.csv and .json, and the report with its
#     charts, build/demo/exam-report.pdf).
#
# The runs work in fresh copies of samples/ under build/demo, so the samples
# stay as they are. Pass --keep to continue the data files of the last demo,
# or gui to open the operator's window on the samples instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/ensure-packages.sh"

# ./run.sh gui: the operator's window on a fresh copy of the samples, with
# the simulated reader and the sample exam deck.
if [ "${1:-}" = "gui" ]; then
  "$root/scripts/build.sh" release --target korvel >/dev/null
  folder="$root/build/demo-gui"
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$root"/samples/*.omrf "$root"/samples/arka00?.jpg "$root/samples/sekonic.ini" "$folder/"
  exec "$root/build/src/gui/korvel" --folder "$folder" --reader "sim:$root/samples/exam-clean.deck"
fi

"$root/scripts/build.sh" release --target korvel-cli >/dev/null
cli="$root/build/src/cli/korvel-cli"

demo="$root/build/demo"
if [ "${1:-}" != "--keep" ]; then
  rm -rf "$demo"
fi
show_ansi() { if command -v iconv >/dev/null; then iconv -f CP1254 -t UTF-8 "$1"; else cat "$1"; fi; }

# demo_reading FOLDER SETTINGS LAYOUT READER ANSWERS DATA: one reading in its
# own program folder, then the questions asked and the records written.
# READER is sim:DECK or images:PATH.
demo_reading() {
  local folder="$1" settings="$2" layout="$3" reader="$4" answers="$5" data="$6"
  mkdir -p "$folder"
  cp "$root"/samples/*.omrf "$folder/"
  cp "$settings" "$folder/sekonic.ini"
  echo "== Reading samples/$(basename "${reader#*:}") with layout $layout =="
  "$cli" read --folder "$folder" --layout "$layout" --data "$folder/$data" \
    --reader "$reader" --answers "$answers" \
    --transcript "$folder/transcript.jsonl" --device-log "$folder/device.log"
  echo
  echo "== Questions asked and answered (${folder#"$root"/}/transcript.jsonl, the marks behind each field's question left out) =="
  perl -pe 's/"field":(\{(?:[^{}]++|(?1))*\}),//g' "$folder/transcript.jsonl"
  echo
  echo "== Records written (${folder#"$root"/}/$data, code page 1254 shown as UTF-8) =="
  show_ansi "$folder/$data"
  echo
}

demo_reading "$demo" "$root/samples/sekonic.ini" EXAM "sim:$root/samples/exam-clean.deck" \
  "$root/samples/exam-clean.answers" exam.dat
demo_reading "$demo/registration" "$root/samples/registration-sekonic.ini" REGISTRATION \
  "sim:$root/samples/registration.deck" "$root/samples/registration.answers" kayit.dat
demo_reading "$demo/scans" "$root/samples/sekonic.ini" EXAM "images:$root/samples/scans" \
  "$root/samples/exam-scans.answers" exam.dat

# The sample reading scored: the answer key is read like any sheet, from
# samples/exam-key.deck (one key sheet per booklet type), into its own data
# file; then the exam records are scored against it with the sample scoring
# file (four sections, a quarter off per wrong answer).
key_folder="$demo/key"
rm -rf "$key_folder"
mkdir -p "$key_folder"
cp "$root"/samples/*.omrf "$key_folder/"
cp "$root/samples/sekonic.ini" "$key_folder/sekonic.ini"
echo "== Reading the answer key samples/exam-key.deck with layout EXAM =="
printf 'Hayır\n' >"$key_folder/stop.answers"
"$cli" read --folder "$key_folder" --layout EXAM --data "$key_folder/exam-key.dat" \
  --reader "sim:$root/samples/exam-key.deck" --answers "$key_folder/stop.answers" --no-journal
echo
echo "== Scoring ${demo#"$root"/}/exam.dat against ${key_folder#"$root"/}/exam-key.dat (samples/exam-scoring.json) =="
results="$demo/exam-results.csv"
report="$demo/exam-report.pdf"
"$cli" score --layout "$root/samples/exam.omrf" --data "$demo/exam.dat" --key "$key_folder/exam-key.dat" \
  --rules "$root/samples/exam-scoring.json" --out "$results" --report "$report" --folder "$demo"
"$cli" score --layout "$root/samples/exam.omrf" --data "$demo/exam.dat" --key "$key_folder/exam-key.dat" \
  --rules "$root/samples/exam-scoring.json" --json >"$demo/exam-results.json"
echo "results: ${results#"$root"/} (CSV), ${demo#"$root"/}/exam-results.json (with the item analysis)"
cut -d, -f1-9 "$results" | sed '1s/^\xEF\xBB\xBF//'
echo "report: ${report#"$root"/} (figures, score histograms, item analysis charts)"
