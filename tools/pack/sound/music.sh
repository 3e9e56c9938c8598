#!/bin/sh
# Builds one piece of music: the tune in ABC becomes MIDI, the instrument bank plays it into a wave, and
# the wave is levelled and encoded as MP3. Writes OUT only when the whole piece built.
#
#   music.sh TUNE OUT WORK_DIR SOUNDFONT
#
# A tune that loops says so in a comment, "% loop: N bars": its notes must last exactly N bars of its
# metre, the piece is cut to that length at its tempo, and the ringing of its last notes is laid over
# its start, so that it runs on when played again (but for the few milliseconds of silence the MP3
# coder puts at each end). Other tunes end where their sound dies away.
set -u

tune=$1
out=$2
work=$3
soundfont=$4

rate=44100
bitrate=112     # kbit/s, stereo
loudness=-24    # the average (RMS) level in dB of full scale: the music sits under the effects
peak=-3         # the loudest sample may not go above this, whatever the average asks
synthGain=0.4   # the instrument bank's master gain (the wave is written in floating point, so it cannot clip)
silence=-60d    # what counts as the end of a piece that does not loop
lengthSlack=0.1 # crotchets: the MIDI writer starts each note a tick late

fail() {
    echo "$1: $2" >&2
    exit 1
}

name=$(basename "$tune" .abc)
mkdir -p "$work"
midi=$work/$name.mid
wave=$work/$name.wav
body=$work/$name.body.wav
tail=$work/$name.tail.wav
piece=$work/$name.piece.wav
part=$out.part.mp3

# The first metre and tempo of the tune, and its loop length in bars.
header() { grep -n "^$1" "$tune" | head -n 1; }
metre=$(header 'M:')
tempo=$(header 'Q:')
loop=$(grep -n '^% *loop: *[0-9][0-9]* *bars' "$tune" | head -n 1)

report=$(abc2midi "$tune" -o "$midi" 2>&1)
status=$?
problem=$(printf '%s\n' "$report" | grep -E '^(Error|Warning)' | head -n 1)
if [ $status -ne 0 ] || [ -n "$problem" ] || [ ! -s "$midi" ]; then
    where=$(printf '%s' "$problem" | sed -n 's/.*line-char \([0-9]*\)-.*/\1/p')
    reason=$(printf '%s' "${problem:-$report}" | sed 's/^[A-Za-z]* in line-char [0-9-]* : //')
    fail "$tune:${where:-1}" "abc2midi: $reason"
fi

if [ -n "$loop" ]; then
    [ -n "$metre" ] || fail "$tune:${loop%%:*}" "a looping tune needs its metre (M:)"
    [ -n "$tempo" ] || fail "$tune:${loop%%:*}" "a looping tune needs its tempo (Q:)"
    bars=$(printf '%s' "${loop#*:}" | sed 's/[^0-9]*\([0-9]*\).*/\1/')
    # M:a/b and Q:c/d=n: a bar is a/b of a whole note, a beat c/d of one, n beats a minute.
    seconds=$(awk -v m="${metre#*:M:}" -v q="${tempo#*:Q:}" -v bars="$bars" 'BEGIN {
        split(m, mp, "/"); split(q, qp, "="); split(qp[1], bp, "/");
        if (mp[2] == 0 || bp[2] == 0 || qp[2] == 0) exit 1;
        printf "%.6f", bars * (mp[1] / mp[2]) / (bp[1] / bp[2]) * 60 / qp[2] }') ||
        fail "$tune:${metre%%:*}" "cannot read the metre '${metre#*:}' and tempo '${tempo#*:}'"
    # The loop length is checked against the notes themselves: the MIDI file's last event, in crotchets.
    crotchets=$(mftext "$midi" | awk '/division=/ { sub(/.*division=/, ""); division = $1 }
        /^Time=/ { split($1, t, "="); if (t[2] + 0 > last) last = t[2] + 0 }
        END { if (division == 0) exit 1; printf "%.3f", last / division }') ||
        fail "$tune:1" "cannot read the length of the tune"
    expected=$(awk -v m="${metre#*:M:}" -v bars="$bars" 'BEGIN {
        split(m, mp, "/"); printf "%.3f", bars * 4 * mp[1] / mp[2] }')
    if awk -v c="$crotchets" -v e="$expected" -v slack=$lengthSlack 'BEGIN {
        exit !(c < e - slack || c > e + slack) }'; then
        fail "$tune:${loop%%:*}" "the tune is $crotchets crotchets long, not the $expected of its $bars bars"
    fi
fi

# Fast rendering straight to a file: no sound device, and the same wave every time.
if ! message=$(fluidsynth -ni -q -g $synthGain -r $rate -T wav -O float -F "$wave" \
    "$soundfont" "$midi" 2>&1) || [ ! -s "$wave" ]; then
    fail "$tune:1" "fluidsynth: $(printf '%s' "$message" | head -n 1)"
fi

if [ -n "$loop" ]; then
    if ! sox -R -V1 "$wave" "$body" trim 0 "$seconds" || ! sox -R -V1 "$wave" "$tail" trim "$seconds" ||
        ! sox -R -V1 -m -v 1 "$body" -v 1 "$tail" "$piece" trim 0 "$seconds"; then
        fail "$tune:1" "sox could not loop the piece"
    fi
else
    # The end is cut where the sound falls below the threshold, read from the back.
    sox -R -V1 "$wave" "$piece" reverse silence 1 0.01 $silence reverse ||
        fail "$tune:1" "sox could not find the end of the piece"
fi

# Every piece is brought to the same average level, so that no tune is louder than another; a piece
# with sharp peaks gets less, so that none of them clips.
levels=$(sox -V1 "$piece" -n stats 2>&1 | awk '/^RMS lev dB/ { rms = $4 } /^Pk lev dB/ { pk = $4 }
    END { if (rms == "" || pk == "") exit 1; print rms, pk }') ||
    fail "$tune:1" "sox could not measure the piece"
gain=$(echo "$levels" | awk -v target=$loudness -v limit=$peak '{
    g = target - $1; if ($2 + g > limit) g = limit - $2; printf "%.2f", g }')
sox -R -V1 "$piece" -C $bitrate "$part" gain "$gain" || fail "$tune:1" "sox could not encode the piece"
rm -f "$body" "$tail" "$piece"
mv -f "$part" "$out"
