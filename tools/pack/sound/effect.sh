#!/bin/sh
# Builds one sound effect from its recipe: a few settings and the arguments of sox's synth and effects,
# optionally filled into a shared recipe shape. Writes OUT only when the whole effect built.
#
#   effect.sh RECIPE OUT SHAPES_DIR [DEPFILE]
#
# DEPFILE, when given, is written in make's form with the files the effect was made from (the recipe and
# its shape), so that the build knows what to watch without reading the recipe itself.
# A recipe is lines of "key value"; '#' starts a comment.
#   layers N     how many synth layers the sound is made of (each is one channel until they are mixed)
#   peak DB      the loudest sample, in dB below full scale (default -2: lossy coding overshoots a little)
#   shape NAME   the effect chain is SHAPES_DIR/NAME.sox with ${key} replaced by this recipe's values; a
#                shape may begin with its own "layers N" line
#   sox ...      the effect chain itself, when there is no shape (several lines are joined)
# Any other key is a value for the shape. A shape may work out a number from its values with {= ... },
# an arithmetic expression: "fade q 0.004 {= 0.25 + 0.16 * ${size} }" makes a family from one rule.
set -u

recipe=$1
out=$2
shapes=$3
depfile=${4:-}

synthRate=44100  # the plucked-string generator works only at this rate
rate=22050       # what the effects are kept at
quality=4        # the Ogg Vorbis quality, 0-10
layers=1
peak=-2
shape=
chain=
values=

fail() {
    echo "$1: $2" >&2
    exit 1
}

number=0
while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    line=${line%%#*}
    set -f
    # shellcheck disable=SC2086
    set -- $line
    set +f
    [ $# -eq 0 ] && continue
    key=$1
    shift
    [ $# -eq 0 ] && fail "$recipe:$number" "'$key' has no value"
    case $key in
    layers) layers=$1 ;;
    peak) peak=$1 ;;
    shape) shape=$1 shapeLine=$number ;;
    sox) chain="$chain $*" chainLine=${chainLine:-$number} ;;
    *) values="$values$key=$number=$*
" ;;
    esac
done <"$recipe"

if [ -n "$shape" ]; then
    [ -n "$chain" ] && fail "$recipe:$chainLine" "a recipe with a shape has no chain of its own"
    template=$shapes/$shape.sox
    [ -f "$template" ] || fail "$recipe:$shapeLine" "no shape '$shape'"
    shapeLayers=$(sed -n 's/^[[:space:]]*layers[[:space:]][[:space:]]*\([0-9][0-9]*\).*/\1/p' "$template")
    [ -n "$shapeLayers" ] && layers=$shapeLayers
    chain=$(sed -e 's/#.*//' -e '/^[[:space:]]*layers[[:space:]]/d' "$template" | tr '\n' ' ')
    # Each value replaces its ${key}; the keys are names, the values numbers and words. A value is kept
    # as "key=line=value".
    oldIfs=$IFS
    IFS='
'
    for entry in $values; do
        key=${entry%%=*}
        rest=${entry#*=}
        valueLine=${rest%%=*}
        value=${rest#*=}
        case $chain in
        *"\${$key}"*) ;;
        *) fail "$recipe:$valueLine" "shape '$shape' has no value '$key'" ;;
        esac
        chain=$(printf '%s' "$chain" | sed -e "s|\${$key}|$value|g")
    done
    IFS=$oldIfs
    # shellcheck disable=SC2016 # the pattern is a placeholder left unfilled, not an expansion
    missing=$(printf '%s' "$chain" | grep -o '\${[A-Za-z_][A-Za-z0-9_]*}' | head -n 1)
    [ -n "$missing" ] && fail "$recipe:$shapeLine" "shape '$shape' needs a value for $missing"
    while :; do
        expression=$(printf '%s' "$chain" | sed -n 's/^[^{]*{=\([^}]*\)}.*/\1/p')
        [ -z "$expression" ] && break
        case $expression in
        *[!0-9.+*/\ \(\)-]*) fail "$recipe:$shapeLine" "shape '$shape' cannot work out '$expression'" ;;
        esac
        value=$(awk "BEGIN { v = sprintf(\"%.3f\", $expression); sub(/\\.?0+\$/, \"\", v); print v }") ||
            fail "$recipe:$shapeLine" "shape '$shape' cannot work out '$expression'"
        chain=$(printf '%s' "$chain" | sed 's/{=[^}]*}/'"$value"'/')
    done
else
    if [ -n "$values" ]; then
        rest=${values#*=}
        fail "$recipe:${rest%%=*}" \
            "unknown setting '${values%%=*}' (a recipe without a shape takes only layers, peak and sox)"
    fi
    [ -z "$chain" ] && fail "$recipe:1" "no sound: give a shape or a sox chain"
fi

tmp=$out.part.ogg
# -R: the noise generators start from the same seed every time, so a recipe always gives the same bytes.
# The chain is split into sox's arguments on spaces, and nothing in it is a file pattern. A warning
# (sox says nothing else at -V1) fails the effect as an error would: it means the recipe is wrong.
set -f
# shellcheck disable=SC2086
message=$(sox -R -V1 -r $synthRate -c "$layers" -n -r $rate -c 1 -C $quality "$tmp" \
    $chain remix - rate $rate norm "$peak" 2>&1)
status=$?
set +f
if [ $status -ne 0 ] || [ -n "$message" ]; then
    rm -f "$tmp"
    fail "$recipe:${chainLine:-$shapeLine}" "sox: $(printf '%s' "$message" | head -n 1)"
fi
mv -f "$tmp" "$out"
if [ -n "$depfile" ]; then
    printf '%s: %s %s\n' "$out" "$recipe" "${template:-}" >"$depfile"
fi
