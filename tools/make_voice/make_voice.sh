#!/bin/sh
# Speaks the home mascot's lines with espeak-ng into assets/voice/ (22050 Hz mono, 16-bit WAV).
# The same espeak-ng version gives the same files; run it again after changing a line.
#   tools/make_voice/make_voice.sh [output folder]
set -eu

out="${1:-$(dirname "$0")/../../assets/voice}"
mkdir -p "$out"
command -v espeak-ng >/dev/null || { echo "espeak-ng is not installed" >&2; exit 1; }

# A warm, slow, bright voice; a little gap between words helps small listeners.
voice="en-us+f3"
speed=140
pitch=60
gap=2

# file name (the number of the line it speaks) | text
lines='
home_2|Tap a picture, and let us make some music!
home_3|You are a super star!
home_4|Can you play the drums? Boom, boom, boom!
home_5|Wow, that sounds lovely!
home_6|Let us sing a song together!
home_7|I love music. Do you love music too?
home_8|Try the piano. Tinkle, tinkle!
home_9|Shall we dance? Wiggle, wiggle!
home_10|Good job! Let us play again!
home_11|Listen! What sound is that?
home_12|You make me so happy!
home_13|Pick a game, any game you like!
home_15|Hello, friend! I am so glad you are here!
home_16|Clap your hands with me! Clap, clap, clap!
home_17|Hi there! Are you ready to play?
home_18|Hello! I am Sparkle the unicorn!
home_19|Let us find a melody together!
home_20|Yay! High five!
home_21|The guitar goes strum, strum, strum!
home_22|Can you make a quiet sound? Shhh.
home_23|Now a loud one! Hooray!
home_25|You are doing great!
home_26|Come and play with the animals!
home_27|Music makes everything better!
giggle|Hee hee hee!
'

echo "$lines" | while IFS='|' read -r name text; do
    [ -n "$name" ] || continue
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -g "$gap" -w "$out/$name.wav" "$text"
done
echo "wrote $(ls "$out"/*.wav | wc -l) lines to $out"
