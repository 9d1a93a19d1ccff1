#!/bin/sh
# Speaks the home mascot's lines with espeak-ng (22050 Hz mono, 16-bit WAV): English into
# assets/voice/, French, German and Spanish into assets/voice/<lang>/ under the same file names.
# The same espeak-ng version gives the same files; run it again after changing a line.
#   tools/make_voice/make_voice.sh [en|fr|de|es|all] [output folder]
set -eu

lang="${1:-en}"
assets="$(dirname "$0")/../../assets/voice"
command -v espeak-ng >/dev/null || { echo "espeak-ng is not installed" >&2; exit 1; }

if [ "$lang" = all ]; then
    for l in en fr de es; do "$0" "$l"; done
    exit 0
fi

# A warm, slow, bright voice; a little gap between words helps small listeners.
speed=140
pitch=60
gap=2

# file name (the number of the line it speaks) | text
case "$lang" in
en)
    voice="en-us+f3"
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
' ;;
fr)
    voice="fr+f3"
    lines="
home_2|Touche une image, et faisons de la musique !
home_3|Tu es une super star !
home_4|Tu sais jouer du tambour ? Boum, boum, boum !
home_5|Oh, comme c'est joli !
home_6|Chantons une chanson ensemble !
home_7|J'aime la musique. Et toi, tu aimes la musique ?
home_8|Essaie le piano. Ding, ding !
home_9|On danse ? On se trémousse !
home_10|Bravo ! Jouons encore !
home_11|Écoute ! Quel est ce son ?
home_12|Tu me rends si heureuse !
home_13|Choisis un jeu, celui que tu veux !
home_15|Bonjour ! Je suis si contente que tu sois là !
home_16|Tape dans tes mains avec moi ! Clap, clap, clap !
home_17|Coucou ! On joue ensemble ?
home_18|Bonjour ! Je suis Sparkle, la licorne !
home_19|Trouvons une mélodie ensemble !
home_20|Youpi ! Tape là !
home_21|La guitare fait gling, gling, gling !
home_22|Tu peux faire un tout petit bruit ? Chut.
home_23|Et maintenant, très fort ! Hourra !
home_25|Tu te débrouilles très bien !
home_26|Viens jouer avec les animaux !
home_27|La musique rend tout plus joli !
giggle|Hi hi hi !
" ;;
de)
    voice="de+f3"
    lines='
home_2|Tipp auf ein Bild, und wir machen Musik!
home_3|Du bist ein Superstar!
home_4|Kannst du trommeln? Bum, bum, bum!
home_5|Oh, das klingt schön!
home_6|Komm, wir singen zusammen ein Lied!
home_7|Ich liebe Musik. Magst du auch Musik?
home_8|Probier das Klavier. Pling, pling!
home_9|Wollen wir tanzen? Wackel, wackel!
home_10|Toll gemacht! Wir spielen noch mal!
home_11|Hör mal! Was ist das für ein Ton?
home_12|Du machst mich so glücklich!
home_13|Such dir ein Spiel aus, welches du magst!
home_15|Hallo! Schön, dass du da bist!
home_16|Klatsch mit mir in die Hände! Klatsch, klatsch, klatsch!
home_17|Hallo du! Wollen wir spielen?
home_18|Hallo! Ich bin Sparkle, das Einhorn!
home_19|Komm, wir suchen zusammen eine Melodie!
home_20|Juhu! Gib mir fünf!
home_21|Die Gitarre macht schrumm, schrumm, schrumm!
home_22|Kannst du ganz leise sein? Pssst.
home_23|Und jetzt ganz laut! Hurra!
home_25|Das machst du super!
home_26|Komm, spiel mit den Tieren!
home_27|Mit Musik ist alles schöner!
giggle|Hihihi!
' ;;
es)
    voice="es+f3"
    lines='
home_2|¡Toca un dibujo y hagamos música!
home_3|¡Eres una superestrella!
home_4|¿Sabes tocar el tambor? ¡Bum, bum, bum!
home_5|¡Oh, qué bonito suena!
home_6|¡Cantemos una canción!
home_7|Me encanta la música. ¿Y a ti?
home_8|Prueba el piano. ¡Tilín, tilín!
home_9|¿Bailamos? ¡A mover el cuerpo!
home_10|¡Muy bien! ¡Juguemos otra vez!
home_11|¡Escucha! ¿Qué sonido es ese?
home_12|¡Me haces tan feliz!
home_13|¡Elige un juego, el que tú quieras!
home_15|¡Hola! ¡Qué alegría que estés aquí!
home_16|¡Aplaude conmigo! ¡Plas, plas, plas!
home_17|¡Hola! ¿Vamos a jugar?
home_18|¡Hola! ¡Soy Sparkle, el unicornio!
home_19|¡Busquemos una melodía!
home_20|¡Bien! ¡Choca esos cinco!
home_21|¡La guitarra hace tran, tran, tran!
home_22|¿Puedes hacer un sonido bajito? Shhh.
home_23|¡Ahora uno fuerte! ¡Hurra!
home_25|¡Lo estás haciendo genial!
home_26|¡Ven a jugar con los animales!
home_27|¡La música lo hace todo mejor!
giggle|¡Ji, ji, ji!
' ;;
*) echo "no lines for language $lang (en, fr, de, es)" >&2; exit 1 ;;
esac

if [ "$lang" = en ]; then out="${2:-$assets}"; else out="${2:-$assets/$lang}"; fi
mkdir -p "$out"
echo "$lines" | while IFS='|' read -r name text; do
    [ -n "$name" ] || continue
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -g "$gap" -w "$out/$name.wav" "$text"
done
echo "wrote $(ls "$out"/*.wav | wc -l) lines to $out"
