#!/usr/bin/env bash
# Synthesises every sound effect and the gameplay music into resources/Audio as mono OGG Vorbis.
# Needs sox with the vorbis format (Debian: sox libsox-fmt-all). Running it again rewrites every
# file from scratch; `sox -R` fixes the noise seeds and the scatter positions come from a fixed LCG,
# so the output is the same on every run.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=$ROOT/resources/Audio
RATE=22050
QUALITY=3
EFFECT_PEAK=-3
MUSIC_PEAK=-6

W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
mkdir -p "$OUT"

# Intermediates are float WAV so nothing clips before the final normalise.
F=(-e floating-point -b 32)

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# gen NAME EFFECT...: renders from silence at RATE (the effects start with `synth`).
gen() {
    local name=$1
    shift
    sox -R -r "$RATE" -n -c 1 "${F[@]}" "$W/$name.wav" "$@"
}

# fx IN OUT EFFECT...: runs effects over an intermediate.
fx() {
    local in=$1 out=$2
    shift 2
    sox -R "$W/$in.wav" "${F[@]}" "$W/$out.wav" "$@"
}

# roomy IN OUT LENGTH REVERB_ARG...: adds reverb and keeps LENGTH seconds, the tail faded out.
roomy() {
    local in=$1 out=$2 len=$3
    shift 3
    fx "$in" "$out.dry" pad 0 1 gain -n -8
    fx "$out.dry" "$out.wet" reverb "$@" channels 1
    fx "$out.wet" "$out" trim 0 "$len" fade t 0 "$len" 0.08
}

# at IN OUT SECONDS: delays a sound so it can be mixed in at that time.
at() { fx "$1" "$2" pad "$3"; }

# silence NAME LENGTH
silence() { sox -R -r "$RATE" -n -c 1 "${F[@]}" "$W/$1.wav" trim 0 "$2"; }

# mixto OUT IN[@VOLUME]...: sums the inputs, each scaled by 1/n so the sum cannot clip.
mixto() {
    local out=$1
    shift
    local n=$# args=() x v
    for x in "$@"; do
        v=1
        if [[ $x == *@* ]]; then
            v=${x#*@}
            x=${x%@*}
        fi
        args+=(-v "$(calc "$v / $n")" "$W/$x.wav")
    done
    sox -R -m "${args[@]}" "${F[@]}" "$W/$out.wav"
}

# catto OUT IN...: plays the inputs one after another.
catto() {
    local out=$1
    shift
    local args=() x
    for x in "$@"; do args+=("$W/$x.wav"); done
    sox -R "${args[@]}" "${F[@]}" "$W/$out.wav"
}

# tone NAME LENGTH RING "TYPE FREQ VOLUME"...: a sum of partials with an exponential decay that
# would fall by 100 dB over RING, cut at LENGTH with a short fade so it ends at silence.
tone() {
    local name=$1 len=$2 ring=$3
    shift 3
    local waves=() mixes=() i=1 p t f v
    for p in "$@"; do
        read -r t f v <<<"$p"
        waves+=("$t" "$f")
        mixes+=("${i}v$v")
        i=$((i + 1))
    done
    local joined
    joined=$(
        IFS=,
        echo "${mixes[*]}"
    )
    sox -R -c $# -r "$RATE" -n -c 1 "${F[@]}" "$W/$name.wav" \
        synth "$ring" "${waves[@]}" remix "$joined" \
        fade l 0.002 "$ring" "$ring" trim 0 "$len" fade t 0 "$len" 0.01
}

# bell NAME FREQ LENGTH RING: a struck metal tone (inharmonic upper partials).
# Partials above 10 kHz are left out: they would fold back below the 11 kHz Nyquist limit.
bell() {
    local partials=() ratio f
    for ratio in 1:1 2.01:0.35 2.76:0.18 4.07:0.08; do
        f=$(calc "$2 * ${ratio%:*}")
        awk "BEGIN { exit !($f < 10000) }" && partials+=("sine $f ${ratio#*:}")
    done
    tone "$1" "$3" "$4" "${partials[@]}"
}

# Deterministic scatter: lcg MAX sets R to a pseudo-random integer in [0, MAX).
SEED=20261222
lcg() {
    SEED=$(((SEED * 1103515245 + 12345) % 2147483648))
    R=$(((SEED / 65536) % $1))
}

# emit NAME PEAK_DB [EFFECT...]: normalises the peak and encodes. Dense, sustained sounds are turned
# down further until their RMS is at most MAX_RMS_DB, so that at equal peaks they are not heard as
# much louder than the clicks.
MAX_RMS_DB=-15
emit() {
    local name=$1 peak=$2 rms cut
    shift 2
    rms=$(sox -R "$W/$name.wav" -n "$@" gain -n "$peak" stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }')
    cut=$(calc "(20 * log($rms) / log(10) > $MAX_RMS_DB) ? $MAX_RMS_DB - 20 * log($rms) / log(10) : 0")
    sox -R "$W/$name.wav" -r "$RATE" -c 1 -C "$QUALITY" "$OUT/$name.ogg" "$@" gain -n "$peak" gain "$cut"
}

# Effects are faded at the very edges so none starts or ends with a click.
EDGES=(fade t 0.001 -0 0.005)

# ---------------------------------------------------------------------------------------------
# Effects

# boom: a cracking attack over a long low rumble and a falling sub thump.
gen boom_rumble synth 2.6 brownnoise vol 0.5 lowpass 450 fade l 0.004 2.6 2.6 trim 0 1.3 fade t 0 1.3 0.3
gen boom_thump synth 1.0 sine 110/32 fade l 0.003 1.0 1.0
gen boom_crack synth 0.25 whitenoise vol 0.5 lowpass 3500 fade l 0.001 0.25 0.25
mixto boom_raw boom_rumble@1 boom_thump@0.9 boom_crack@0.6
fx boom_raw boom overdrive 12 lowpass 3000
emit boom "$EFFECT_PEAK" "${EDGES[@]}"

# jumpinwater: a plop and a spray of noise, then bubbles rising away.
gen water_spray synth 1.0 whitenoise vol 0.5 highpass 500 lowpass 4500 fade l 0.012 1.0 1.0 trim 0 0.5 fade t 0 0.5 0.1
gen water_plop synth 0.15 sine 320/90 fade l 0.002 0.15 0.15
water_parts=(water_spray water_plop@1.2)
bubble_freqs=(520 700 440 820 600 760 480)
bubble_times=(0.22 0.30 0.37 0.47 0.56 0.66 0.78)
bubble_vols=(0.9 0.8 0.75 0.6 0.5 0.4 0.3)
for i in "${!bubble_freqs[@]}"; do
    f=${bubble_freqs[$i]}
    gen "water_b$i" synth 0.05 sine "$f:$((f * 2))" fade q 0.004 0.05 0.03
    at "water_b$i" "water_bd$i" "${bubble_times[$i]}"
    water_parts+=("water_bd$i@${bubble_vols[$i]}")
done
mixto jumpinwater_raw "${water_parts[@]}"
roomy jumpinwater_raw jumpinwater 1.0 20 50 40
emit jumpinwater "$EFFECT_PEAK" "${EDGES[@]}"

# ballon: a dry pop.
gen pop_burst synth 0.06 whitenoise vol 0.5 highpass 700 lowpass 6000 fade l 0.0005 0.06 0.06
gen pop_body synth 0.12 sine 420/90 fade l 0.001 0.12 0.12
mixto pop_raw pop_burst@1 pop_body@0.8
fx pop_raw ballon pad 0 0.05
emit ballon "$EFFECT_PEAK" "${EDGES[@]}"

# popup: a soft rising blip.
gen popup_main synth 0.5 triangle 380/950 lowpass 2500 fade l 0.006 0.5 0.5 trim 0 0.22 fade t 0 0.22 0.05
gen popup_shine synth 0.4 sine 900/1900 fade l 0.004 0.4 0.4 trim 0 0.16 fade t 0 0.16 0.04
at popup_shine popup_shine_d 0.04
mixto popup popup_main@1 popup_shine_d@0.35
emit popup "$EFFECT_PEAK" "${EDGES[@]}"

# coins: three bright metallic clinks.
tone coin_a 0.4 0.8 "sine 2637 1" "sine 3955 0.6" "sine 5590 0.4" "sine 7040 0.2"
tone coin_b 0.4 0.8 "sine 3136 1" "sine 4704 0.6" "sine 6650 0.4" "sine 8370 0.2"
tone coin_c 0.35 0.7 "sine 2794 1" "sine 4190 0.6" "sine 5925 0.4"
at coin_b coin_bd 0.09
at coin_c coin_cd 0.2
mixto coins coin_a@1 coin_bd@0.9 coin_cd@0.7
emit coins "$EFFECT_PEAK" "${EDGES[@]}"

# star: a rising four-note chime.
star_parts=()
star_freqs=(1047 1319 1568 2093)
for i in "${!star_freqs[@]}"; do
    bell "star_n$i" "${star_freqs[$i]}" 0.5 1.2
    at "star_n$i" "star_d$i" "$(calc "$i * 0.06")"
    star_parts+=("star_d$i")
done
mixto star_raw "${star_parts[@]}"
roomy star_raw star 0.8 30 50 50
emit star "$EFFECT_PEAK" "${EDGES[@]}"

# win: a brassy fanfare arpeggio landing on a held major chord.
brass() {
    sox -R -c 2 -r "$RATE" -n -c 1 "${F[@]}" "$W/$1.wav" synth "$3" square "$2" sawtooth "$2" \
        remix 1v0.5,2v0.5 lowpass 2200 fade h 0.012 "$3" "$4"
}
win_parts=()
win_notes=(%-14 %-9 %-5 %-2)
for i in "${!win_notes[@]}"; do
    brass "win_n$i" "${win_notes[$i]}" 0.14 0.04
    at "win_n$i" "win_d$i" "$(calc "$i * 0.12")"
    win_parts+=("win_d$i")
done
win_chord=(%-9 %-5 %-2 %3)
for i in "${!win_chord[@]}"; do
    brass "win_c$i" "${win_chord[$i]}" 0.9 0.45
    fx "win_c$i" "win_cd$i" tremolo 6 25 pad 0.5
    win_parts+=("win_cd$i@0.8")
done
mixto win_raw "${win_parts[@]}"
roomy win_raw win 1.5 30 50 60
emit win "$EFFECT_PEAK" "${EDGES[@]}"

# fail: a muted trombone sliding down, "wah wah wah waaah".
trombone() {
    sox -R -r "$RATE" -n -c 1 "${F[@]}" "$W/$1.wav" synth "$3" sawtooth "$2" lowpass 900 lowpass 1400 \
        fade h 0.08 "$3" "$4"
}
trombone fail_1 %-2 0.3 0.18
trombone fail_2 %-3 0.3 0.18
trombone fail_3 %-4 0.3 0.18
trombone fail_4 %-5 0.65 0.4
fx fail_4 fail_4v vol 0.5 bend -f 50 0.1,-35,0.06 0,60,0.06 0,-60,0.06 0,60,0.06 0,-60,0.06 0,-60,0.15
at fail_2 fail_2d 0.3
at fail_3 fail_3d 0.6
at fail_4v fail_4d 0.85
mixto fail_raw fail_1 fail_2d fail_3d fail_4d
roomy fail_raw fail 1.5 20 50 40
emit fail "$EFFECT_PEAK" "${EDGES[@]}"

# rain: a soft hiss with scattered drops.
gen rain_bed synth 0.9 pinknoise vol 0.5 highpass 1200 lowpass 6000 fade h 0.12 0.9 0.35
rain_parts=(rain_bed@0.35)
for i in $(seq 0 13); do
    lcg 700
    t=$(calc "0.03 + $R / 1000")
    lcg 1500
    f=$((1800 + R))
    gen "rain_n$i" synth 0.05 sine "$f/$((f / 2))" fade l 0.002 0.05 0.05
    at "rain_n$i" "rain_d$i" "$t"
    lcg 50
    rain_parts+=("rain_d$i@$(calc "0.5 + $R / 100")")
done
mixto rain "${rain_parts[@]}"
emit rain "$EFFECT_PEAK" "${EDGES[@]}"

# bubble: a few quick rising blips.
bubble_parts=()
blip_freqs=(300 420 350 520 460)
for i in "${!blip_freqs[@]}"; do
    f=${blip_freqs[$i]}
    gen "bubble_n$i" synth 0.045 sine "$f:$((f * 3))" fade q 0.003 0.045 0.03
    at "bubble_n$i" "bubble_d$i" "$(calc "$i * 0.085")"
    bubble_parts+=("bubble_d$i")
done
mixto bubble_raw "${bubble_parts[@]}"
fx bubble_raw bubble pad 0 0.08
emit bubble "$EFFECT_PEAK" "${EDGES[@]}"

# spring: a boing, a tone whose pitch wobbles with a shrinking swing. sox's bend smears swings this
# fast, so the frequency-modulated wave is computed here and read in as sox text samples.
awk -v rate="$RATE" 'BEGIN {
    pi = atan2(0, -1); n = int(0.7 * rate); ph = 0
    print "; Sample Rate " rate; print "; Channels 1"
    for (i = 0; i < n; i++) {
        t = i / rate
        f = 170 * (1 + 0.5 * exp(-t / 0.22) * sin(2 * pi * 12 * t)) * (1 + 0.15 * t)
        ph += 2 * pi * f / rate
        a = (t < 0.004 ? t / 0.004 : 1) * exp(-t / 0.28) * (n - i < 0.05 * rate ? (n - i) / (0.05 * rate) : 1)
        printf "%.6f %.6f\n", t, 0.6 * a * (sin(ph) + 0.3 * sin(2 * ph) + 0.12 * sin(3 * ph))
    }
}' | sox -R -t dat - "${F[@]}" "$W/spring_raw.wav"
gen spring_twang synth 0.08 square 900/300 vol 0.5 lowpass 3000 fade l 0.001 0.08 0.08
mixto spring spring_raw@1 spring_twang@0.25
emit spring "$EFFECT_PEAK" "${EDGES[@]}"

# Switch: a light click followed by a heavier clack.
gen switch_tick synth 0.008 whitenoise vol 0.5 highpass 2500 fade l 0.0003 0.008 0.008
tone switch_ping 0.025 0.05 "sine 2300 1" "sine 3700 0.5"
gen switch_knock synth 0.02 whitenoise vol 0.5 bandpass 1100 1.2q fade l 0.0005 0.02 0.02
tone switch_clack 0.05 0.1 "sine 950 1" "sine 1500 0.4" "sine 620 0.5"
mixto switch_a switch_tick@1 switch_ping@0.8
mixto switch_b switch_knock@1 switch_clack@1
at switch_b switch_bd 0.1
mixto switch_raw switch_a@0.8 switch_bd@1
fx switch_raw Switch pad 0 0.1
emit Switch "$EFFECT_PEAK" "${EDGES[@]}"

# Catapult: the wooden thwack of the arm, then a whoosh of the throw.
gen cat_thud synth 0.18 sine 190/60 fade l 0.001 0.18 0.18
gen cat_crack synth 0.05 whitenoise vol 0.5 bandpass 1800 0.8q fade l 0.0005 0.05 0.05
gen cat_whoosh_lo synth 0.75 pinknoise vol 0.5 lowpass 900 fade h 0.3 0.75 0.42
gen cat_whoosh_hi synth 0.5 pinknoise vol 0.5 bandpass 2200 1.5q fade h 0.2 0.5 0.3
at cat_whoosh_lo cat_wl 0.06
at cat_whoosh_hi cat_wh 0.22
mixto cat_whoosh cat_wl@1 cat_wh@0.6
fx cat_whoosh cat_whoosh_ph phaser 0.8 0.74 3 0.4 1.2 -t
mixto Catapult cat_thud@1 cat_crack@1.2 cat_whoosh_ph@1.5
emit Catapult "$EFFECT_PEAK" "${EDGES[@]}"

# button: a short, light click.
tone button_body 0.04 0.08 "sine 1800:900 1" "sine 3000:1500 0.3"
gen button_tick synth 0.004 whitenoise vol 0.5 highpass 3000 fade l 0.0002 0.004 0.004
mixto button_raw button_body@1 button_tick@0.6
fx button_raw button pad 0 0.06
emit button "$EFFECT_PEAK" "${EDGES[@]}"

# redClick: a firmer click with a low thump under it.
gen red_thump synth 0.12 sine 520/140 fade l 0.001 0.12 0.12
tone red_click 0.04 0.08 "sine 2600:1300 1" "sine 1300:650 0.6"
gen red_tick synth 0.006 whitenoise vol 0.5 highpass 2000 fade l 0.0002 0.006 0.006
mixto red_raw red_thump@1 red_click@0.8 red_tick@0.6
fx red_raw redClick overdrive 4 pad 0 0.04
emit redClick "$EFFECT_PEAK" "${EDGES[@]}"

# characterunlock: a fast rising sparkle arpeggio with glittering high tinkles.
unlock_parts=()
unlock_freqs=(1047 1319 1568 2093 2637 3136 4186)
for i in "${!unlock_freqs[@]}"; do
    bell "unlock_n$i" "${unlock_freqs[$i]}" 0.6 1.4
    at "unlock_n$i" "unlock_d$i" "$(calc "$i * 0.055")"
    unlock_parts+=("unlock_d$i")
done
for i in $(seq 0 9); do
    lcg 800
    t=$(calc "0.3 + $R / 1000")
    lcg 3500
    tone "unlock_t$i" 0.1 0.2 "sine $((4500 + R)) 1"
    at "unlock_t$i" "unlock_td$i" "$t"
    unlock_parts+=("unlock_td$i@0.45")
done
mixto unlock_raw "${unlock_parts[@]}"
roomy unlock_raw characterunlock 1.4 50 50 70
emit characterunlock "$EFFECT_PEAK" "${EDGES[@]}"

# freeprize: a wheel ratchet that speeds up and slows down, then a prize ding.
gen ratchet_tick synth 0.012 whitenoise vol 0.5 highpass 2500 fade l 0.0003 0.012 0.012
tone ratchet_knock 0.02 0.04 "sine 1600 1"
mixto ratchet_click ratchet_tick@1 ratchet_knock@0.6
prize_parts=()
t=0
i=0
for gap in 0.09 0.075 0.06 0.05 0.042 0.036 0.034 0.034 0.036 0.04 0.046 0.055 0.066 0.08 0.095 0.11; do
    at ratchet_click "prize_c$i" "$t"
    prize_parts+=("prize_c$i")
    t=$(calc "$t + $gap")
    i=$((i + 1))
done
bell prize_ding_a 1568 0.5 1.5
bell prize_ding_b 2093 0.5 1.5
mixto prize_ding prize_ding_a@1 prize_ding_b@0.7
at prize_ding prize_ding_d "$t"
mixto freeprize "${prize_parts[@]}" prize_ding_d@6
emit freeprize "$EFFECT_PEAK" "${EDGES[@]}"

# hints: a gentle two-note ding-ding.
tone hint_a 0.7 1.4 "sine 784 1" "sine 1568 0.2" "sine 2352 0.05"
tone hint_b 0.7 1.4 "sine 1047 1" "sine 2094 0.2" "sine 3141 0.05"
at hint_b hint_bd 0.18
mixto hints_raw hint_a@0.9 hint_bd@1
fx hints_raw hints fade t 0.006 -0 0.1
emit hints "$EFFECT_PEAK" "${EDGES[@]}"

# rewardx3: three rising dings.
reward_parts=()
reward_freqs=(1047 1319 1568)
for i in "${!reward_freqs[@]}"; do
    bell "reward_n$i" "${reward_freqs[$i]}" 0.8 1.6
    at "reward_n$i" "reward_d$i" "$(calc "$i * 0.22")"
    reward_parts+=("reward_d$i")
done
mixto reward_raw "${reward_parts[@]}"
roomy reward_raw rewardx3 1.3 25 50 50
emit rewardx3 "$EFFECT_PEAK" "${EDGES[@]}"

# ---------------------------------------------------------------------------------------------
# Music: 16 bars in C major at about 120 bpm, built from exact-length note files so the four
# parts line up sample for sample.

U=5500 # samples per eighth note

# semi NOTE: semitones from A4, for sox's %N frequency syntax (e.g. C5 -> 3, F#4 -> -3).
semi() {
    local name=${1%[0-9]} oct=${1: -1} base
    case ${name:0:1} in
    C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;; G) base=-2 ;; A) base=0 ;; B) base=2 ;;
    esac
    [[ $name == *"#" ]] && base=$((base + 1))
    echo $((base + (oct - 4) * 12))
}

# note INSTRUMENT NOTE UNITS: makes (once) and names the file for one note; R is a rest.
note() {
    local inst=$1 n=$2 units=$3 len=$(($3 * U)) s
    NOTE=m_${inst}_${n/\#/s}_$units
    [[ -f $W/$NOTE.wav ]] && return
    if [[ $n == R ]]; then
        silence "$NOTE" "${len}s"
        return
    fi
    s=$(semi "$n")
    case $inst in
    lead) tone "$NOTE" "${len}s" 1.6 "triangle %$s 0.7" "sine %$((s + 12)) 0.25" "sine %$((s + 19)) 0.06" ;;
    bass) tone "$NOTE" "${len}s" 1.1 "triangle %$s 0.8" "square %$s 0.12" "sine %$((s + 12)) 0.2" ;;
    esac
}

# chord NAME NOTE...: an offbeat stab of the chord, one eighth long.
chord() {
    local parts=() n s
    for n in "${@:2}"; do
        s=$(semi "$n")
        parts+=("triangle %$s 0.5" "sine %$((s + 12)) 0.12")
    done
    tone "m_chord_$1" "${U}s" 0.45 "${parts[@]}"
}

progression=(C G Am F C G F G Am F C G F C Dm G)
declare -A bass_root=([C]=C3 [G]=G2 [Am]=A2 [F]=F2 [Dm]=D3)
declare -A bass_fifth=([C]=G3 [G]=D3 [Am]=E3 [F]=C3 [Dm]=A3)
declare -A bass_octave=([C]=C4 [G]=G3 [Am]=A3 [F]=F3 [Dm]=D4)
chord C C4 E4 G4
chord G B3 D4 G4
chord Am A3 C4 E4
chord F A3 C4 F4
chord Dm A3 D4 F4

# One bar per line, NOTE:EIGHTHS, eight eighths a bar; the last bar leads back to the first.
melody=(
    "E5:2 D5:1 E5:1 G5:2 E5:2"
    "D5:2 B4:1 D5:1 G5:3 R:1"
    "C5:2 E5:1 A5:1 A5:2 G5:2"
    "F5:2 E5:1 D5:1 C5:3 R:1"
    "E5:1 G5:1 C6:2 B5:1 C6:1 G5:2"
    "D6:2 B5:1 G5:1 D5:3 R:1"
    "A5:2 G5:1 F5:1 E5:2 D5:2"
    "B4:2 D5:2 G5:3 R:1"
    "A5:3 G5:1 E5:2 C5:2"
    "F5:2 A5:2 C6:3 R:1"
    "G5:2 E5:1 G5:1 C6:2 E6:2"
    "D6:3 C6:1 B5:2 G5:2"
    "A5:2 C6:2 F5:2 A5:2"
    "G5:2 E5:2 C5:3 R:1"
    "D5:2 F5:1 A5:1 D6:2 C6:2"
    "B5:2 G5:2 D5:2 R:2"
)

gen m_hat synth 660s whitenoise vol 0.5 highpass 7000 fade l 0.0005 660s 660s pad 0 "$((U - 660))s"
silence m_rest "${U}s"

lead=() bass=() chords=() hats=()
for bar in "${!progression[@]}"; do
    c=${progression[$bar]}
    eighths=0
    for ev in ${melody[$bar]}; do
        note lead "${ev%%:*}" "${ev##*:}"
        lead+=("$NOTE")
        eighths=$((eighths + ${ev##*:}))
    done
    # A short or long bar would slide the tune against the chords for the rest of the loop.
    ((eighths == 8)) || {
        echo "melody bar $((bar + 1)) has $eighths eighths" >&2
        exit 1
    }
    for ev in "${bass_root[$c]}:3" "${bass_root[$c]}:1" "${bass_fifth[$c]}:2" "${bass_octave[$c]}:2"; do
        note bass "${ev%%:*}" "${ev##*:}"
        bass+=("$NOTE")
    done
    for _ in 1 2 3 4; do
        chords+=(m_rest "m_chord_$c")
        hats+=(m_hat m_hat)
    done
done
catto m_lead "${lead[@]}"
catto m_bass "${bass[@]}"
catto m_chords "${chords[@]}"
catto m_hats "${hats[@]}"
mixto m_dry m_lead@0.85 m_bass@1 m_chords@0.5 m_hats@0.12

# Reverb rings past the end; fold that tail onto the start so the loop point is seamless.
total=$((${#progression[@]} * 8 * U))
fx m_dry m_wet pad 0 2 reverb 35 50 60 channels 1
fx m_wet m_body trim 0 "${total}s"
fx m_wet m_tail trim "${total}s"
mixto bg_gameplay m_body m_tail
emit bg_gameplay "$MUSIC_PEAK"
