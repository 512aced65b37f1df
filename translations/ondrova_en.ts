<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 saknar värde</source>
        <translation>%1 has no value</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; är inget tal</source>
        <translation>%1: &quot;%2&quot; is not a number</translation>
    </message>
    <message>
        <source>--size: &quot;%1&quot; ska vara BxH, båda mellan %2 och %3</source>
        <translation>--size: &quot;%1&quot; should be WxH, both between %2 and %3</translation>
    </message>
    <message>
        <source>--amplitudes: &quot;%1&quot; ska vara equal, lika, gauss eller gaussiska</source>
        <translation>--amplitudes: &quot;%1&quot; should be equal, lika, gauss or gaussiska</translation>
    </message>
    <message>
        <source>%1 eller %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>%1 tar inget värde</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>--export saknar filnamn</source>
        <translation>--export has no file name</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; måste vara ett positivt tal</source>
        <translation>%1: &quot;%2&quot; must be a positive number</translation>
    </message>
    <message>
        <source>--dispersion: &quot;%1&quot; ska vara %2</source>
        <translation>--dispersion: &quot;%1&quot; should be %2</translation>
    </message>
    <message>
        <source>--view: &quot;%1&quot; ska vara modulus eller real</source>
        <translation>--view: &quot;%1&quot; should be modulus or real</translation>
    </message>
    <message>
        <source>okänd flagga: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>%1 och %2 kan inte väljas båda</source>
        <translation>%1 and %2 cannot both be chosen</translation>
    </message>
    <message>
        <source>--export FIL saknas</source>
        <translation>--export FILE is missing</translation>
    </message>
    <message>
        <source>--run: ingen lektionsfil är angiven</source>
        <translation>--run: no lesson file is given</translation>
    </message>
    <message>
        <source>--run: &quot;%1&quot; ska vara ett heltal från 1</source>
        <translation>--run: &quot;%1&quot; should be a whole number from 1</translation>
    </message>
    <message>
        <source>--run %1: lektionen %2 har %3 körningar</source>
        <translation>--run %1: the lesson %2 has %3 runs</translation>
    </message>
    <message>
        <source>--frame: &quot;%1&quot; ska vara comoving eller lab</source>
        <translation>--frame: &quot;%1&quot; should be comoving or lab</translation>
    </message>
    <message>
        <source>--compare: &quot;%1&quot; ska vara none eller nondispersive</source>
        <translation>--compare: &quot;%1&quot; should be none or nondispersive</translation>
    </message>
    <message>
        <source>--measure saknar filnamn</source>
        <translation>--measure has no file name</translation>
    </message>
    <message>
        <source>--probe: högst %1 sonder</source>
        <translation>--probe: at most %1 probes</translation>
    </message>
    <message>
        <source>--probe: bara med --measure FIL</source>
        <translation>--probe: only with --measure FILE</translation>
    </message>
    <message>
        <source>Användning: ondrova [--language SPRÅK] [--export FIL [flaggor]] | --help | --version
       ondrova [--language SPRÅK] [--export FIL [flaggor]] LEKTION [--run N]
       ondrova [--language SPRÅK] --measure FIL.csv [flaggor] [--probe X] [--probe X]
Utan flaggor öppnas fönstret, med en LEKTION (FIL.ondrova) öppnas den. Med --export
beräknas en körning utan fönster och sparas som animerad GIF (.gif) eller MP4-video
(.mp4), 20 bilder per sekund.

  --export FIL       filen som skrivs; ändelsen .gif eller .mp4 (också .GIF, .Mp4)
                     väljer format
  --kmin TAL         lägsta vågtal (6)
  --kmax TAL         högsta vågtal (7)
  --prop TAL         proportionalitetskonstant (1)
  --waves TAL        antal vågor (50)
  --duration TAL     längd i sekunder (40)
  --resolution TAL   upplösning, bilder per sekund (6)
  --dispersion R     dispersionsrelation: linear, ω = c·k; quadratic, ω = c·k² (förval);
                     deep-water, ω = √(c·|k|), djupt vatten (c = g); capillary,
                     ω = √(c·|k|³), kapillärvågor (c = σ/ρ)
  --linear           samma som --dispersion linear
  --quadratic        samma som --dispersion quadratic
  --amplitudes A     vågornas amplituder: equal, lika (förval), eller gauss, gaussiska
  --size BxH         bildernas storlek i bildpunkter, 16 till 7680 (1280x720);
                     en MP4 får udda bredd eller höjd avrundad uppåt till jämnt tal
  --quiet            ingen förloppsindikator
  --view VY          modulus: |ψ|² (förval); real: realdelen inom sitt hölje
  --markers          markörer för fas- och grupphastighet, med vf, vg och t
  --frame VY         comoving: vyn följer gruppen (förval); lab: vyn står still och
                     stegar en skärmbredd när paketets mitt lämnar den
  --compare J        none (förval); nondispersive: körningen överst, under den samma
                     paket utan dispersion, ω = v_g·k
  --measure FIL      skriver körningens mätvärden som CSV i stället för en animation:
                     en rad per bild (frame, t, centre_x, fwhm, fwhm_theory, crest_x,
                     probe1, probe2), med &apos;;&apos; mellan fälten där decimaltecknet är &apos;,&apos;
  --probe X          en sond vid x = X (meter) för --measure; högst två
  --language SPRÅK   gränssnittets språk för den här starten: sv (svenska)
                     eller en (engelska); utan den det språk som valdes i fönstret
  --theme TEMA       dark: vitt på svart (förval); light: mörkt på vitt, för en
                     projektor i ett ljust rum; utan den det tema som valdes i fönstret
  LEKTION            en lektion (FIL.ondrova): körningens värden, som flaggorna
                     bredvid den ändrar
  --run N            lektionens körning N (1)
  --help             visar den här hjälpen
  --version          visar versionen

Tal skrivs med punkt eller med användarens decimaltecken; en text som inte är ett
tal vägras (status 2). Där panelen skulle visa en anmärkning (Min inte mindre än
Max, en enda våg) varnar kommandot på standard error och gör körningen ändå.

Tangenter i fönstret under en körning, utöver Pause, Home, Esc och Ctrl+S:
%1
Rörs musen under en körning visas en kontrollrad längst ned (döljs efter tre
sekunder utan rörelse) med knapparna för tangenterna och en tidslinje att dra i.

Slutstatus: 0 klart, 1 körningen vägras eller misslyckas, 2 felaktig användning.
</source>
        <translation>Usage: ondrova [--language LANGUAGE] [--export FILE [options]] | --help | --version
       ondrova [--language LANGUAGE] [--export FILE [options]] LESSON [--run N]
       ondrova [--language LANGUAGE] --measure FILE.csv [options] [--probe X] [--probe X]
Without options the window opens, with a LESSON (FILE.ondrova) it opens that. With --export
a run is computed without a window and saved as an animated GIF (.gif) or an MP4 video
(.mp4), 20 frames a second.

  --export FILE      the file to write; the extension .gif or .mp4 (also .GIF, .Mp4)
                     chooses the format
  --kmin NUMBER      lowest wave number (6)
  --kmax NUMBER      highest wave number (7)
  --prop NUMBER      proportionality constant (1)
  --waves NUMBER     number of waves (50)
  --duration NUMBER  duration in seconds (40)
  --resolution NUMBER  frame rate, frames per simulated second (6)
  --dispersion R     dispersion relation: linear, ω = c·k; quadratic, ω = c·k² (default);
                     deep-water, ω = √(c·|k|), deep water (c = g); capillary,
                     ω = √(c·|k|³), capillary waves (c = σ/ρ)
  --linear           the same as --dispersion linear
  --quadratic        the same as --dispersion quadratic
  --amplitudes A     the amplitudes of the waves: equal, lika (default), or gauss, gaussiska
  --size WxH         the frames&apos; size in pixels, 16 to 7680 (1280x720);
                     an MP4 gets an odd width or height rounded up to even
  --quiet            no progress bar
  --view VIEW        modulus: |ψ|² (default); real: the real part inside its envelope
  --markers          markers of the phase and group velocities, with vf, vg and t
  --frame VIEW       comoving: the view follows the group (default); lab: the view stands
                     still and steps a screen width when the packet&apos;s centre leaves it
  --compare C        none (default); nondispersive: the run on top, under it the same
                     packet without dispersion, ω = v_g·k
  --measure FILE     writes the run&apos;s measurements as CSV instead of an animation:
                     a row per frame (frame, t, centre_x, fwhm, fwhm_theory, crest_x,
                     probe1, probe2), with &apos;;&apos; between the fields where the decimal separator is &apos;,&apos;
  --probe X          a probe at x = X (metres) for --measure; at most two
  --language LANGUAGE  the interface&apos;s language for this start: sv (Swedish)
                     or en (English); without it the language chosen in the window
  --theme THEME      dark: white on black (default); light: dark on white, for a
                     projector in a lit room; without it the theme chosen in the window
  LESSON             a lesson (FILE.ondrova): the run&apos;s values, which the options
                     beside it change
  --run N            the lesson&apos;s run N (1)
  --help             shows this help
  --version          shows the version

Numbers are written with a point or with your locale&apos;s decimal separator; a text that is
not a number is refused (status 2). Where the panel would show a note (Min not less than
Max, a single wave) the command warns on standard error and runs all the same.

Keys in the window during a run, besides Pause, Home, Esc and Ctrl+S:
%1
When the mouse moves during a run, a control bar appears at the bottom (hidden after three
seconds without movement) with buttons for the keys and a timeline to drag.

Exit status: 0 done, 1 the run is refused or fails, 2 wrong usage.
</translation>
    </message>
</context>
<context>
    <name>Dispersion</name>
    <message>
        <source>Linjär</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Kvadratisk</source>
        <translation>Quadratic</translation>
    </message>
    <message>
        <source>Djupt vatten</source>
        <translation>Deep water</translation>
    </message>
    <message>
        <source>Kapillär</source>
        <translation>Capillary</translation>
    </message>
    <message>
        <source>Dispersionsrelationen %1, %2, saknar reellt värde för en negativ proportionalitetskonstant c: roten ur ett negativt tal. Välj en konstant som inte är negativ</source>
        <translation>The dispersion relation %1, %2, has no real value for a negative proportionality constant c: the square root of a negative number. Choose a constant that is not negative</translation>
    </message>
    <message>
        <source>Dispersionsrelationen %1, %2, ger oändlig fas- och grupphastighet vid mittvågtalet k0 = (Min + Max) / 2 = 0. Välj Min och Max så att k0 inte är 0</source>
        <translation>The dispersion relation %1, %2, gives infinite phase and group velocities at the central wave number k0 = (Min + Max) / 2 = 0. Choose Min and Max so that k0 is not 0</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Körningen har för få bilder för en animation (minst två behövs)</source>
        <translation>The run has too few frames for an animation (at least two are needed)</translation>
    </message>
    <message>
        <source>Filen måste sluta på .gif (GIF-animation) eller .mp4 (MP4-video)</source>
        <translation>The file name must end in .gif (GIF animation) or .mp4 (MP4 video)</translation>
    </message>
    <message>
        <source>Animationen har ingen storlek</source>
        <translation>The animation has no size</translation>
    </message>
    <message>
        <source>Bilderna är inte beräknade för bredden %1</source>
        <translation>The frames were not computed for the width %1</translation>
    </message>
    <message>
        <source>GIF-filen kunde inte skrivas: %1</source>
        <translation>The GIF file could not be written: %1</translation>
    </message>
    <message>
        <source>okänt fel</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Bilderna har fler än 256 färger, fler än en GIF-palett rymmer</source>
        <translation>The frames have more than 256 colours, more than a GIF palette holds</translation>
    </message>
    <message>
        <source>En GIF-bild kan vara högst 65535 bildpunkter bred och hög</source>
        <translation>A GIF image can be at most 65535 pixels wide and high</translation>
    </message>
    <message>
        <source>MP4-filen kunde inte skrivas: %1</source>
        <translation>The MP4 file could not be written: %1</translation>
    </message>
    <message>
        <source>MP4-filen kunde inte skrivas: %1: %2</source>
        <translation>The MP4 file could not be written: %1: %2</translation>
    </message>
    <message>
        <source>kodning</source>
        <translation>encoding</translation>
    </message>
    <message>
        <source>skrivning</source>
        <translation>writing</translation>
    </message>
    <message>
        <source>MP4-formatet</source>
        <translation>the MP4 format</translation>
    </message>
    <message>
        <source>ingen H.264-kodare finns</source>
        <translation>there is no H.264 encoder</translation>
    </message>
    <message>
        <source>H.264-kodaren</source>
        <translation>the H.264 encoder</translation>
    </message>
    <message>
        <source>filhuvudet</source>
        <translation>the file header</translation>
    </message>
    <message>
        <source>bildminnet</source>
        <translation>the frame memory</translation>
    </message>
    <message>
        <source>färgomvandlingen kunde inte skapas</source>
        <translation>the colour conversion could not be set up</translation>
    </message>
    <message>
        <source>filslutet</source>
        <translation>the end of the file</translation>
    </message>
    <message>
        <source>filen</source>
        <translation>the file</translation>
    </message>
    <message>
        <source>Kan inte skriva %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>det är ingen vanlig fil</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>mappen eller filen finns inte</source>
        <translation>no such folder or file</translation>
    </message>
    <message>
        <source>du saknar behörighet</source>
        <translation>you do not have permission</translation>
    </message>
    <message>
        <source>systemet tillåter det inte</source>
        <translation>the system does not allow it</translation>
    </message>
    <message>
        <source>filsystemet är skrivskyddat</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>det finns inget utrymme kvar på enheten</source>
        <translation>there is no space left on the device</translation>
    </message>
    <message>
        <source>din diskkvot är slut</source>
        <translation>your disk quota is used up</translation>
    </message>
    <message>
        <source>filen blir för stor</source>
        <translation>the file would be too large</translation>
    </message>
    <message>
        <source>det är en mapp</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>en del av sökvägen är ingen mapp</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>filen finns redan</source>
        <translation>the file exists already</translation>
    </message>
    <message>
        <source>för många symboliska länkar i rad</source>
        <translation>too many symbolic links in a row</translation>
    </message>
    <message>
        <source>namnet är för långt</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>ett in- eller utmatningsfel på enheten</source>
        <translation>an input or output error on the device</translation>
    </message>
    <message>
        <source>för många öppna filer</source>
        <translation>too many open files</translation>
    </message>
</context>
<context>
    <name>Lesson</name>
    <message>
        <source>%1 är längre än %2 tecken</source>
        <translation>%1 is longer than %2 characters</translation>
    </message>
    <message>
        <source>note har fler än %1 rader</source>
        <translation>note has more than %1 lines</translation>
    </message>
    <message>
        <source>%1: %2 är inget tal (decimaltecknet är punkt)</source>
        <translation>%1: %2 is not a number (the decimal separator is a point)</translation>
    </message>
    <message>
        <source>%1: %2 godtas inte: talet måste vara större än 0</source>
        <translation>%1: %2 is not taken: the number must be greater than 0</translation>
    </message>
    <message>
        <source>körningen kan inte göras: %1</source>
        <translation>the run cannot be made: %1</translation>
    </message>
    <message>
        <source>vågtalssteget kan inte beräknas</source>
        <translation>the wave number step cannot be computed</translation>
    </message>
    <message>
        <source>%1: filen är större än %2 byte</source>
        <translation>%1: the file is larger than %2 bytes</translation>
    </message>
    <message>
        <source>ingen lektion i TOML: inte UTF-8</source>
        <translation>no lesson in TOML: not UTF-8</translation>
    </message>
    <message>
        <source>ingen lektion i TOML: ett tecken utanför ASCII står utanför text och kommentar</source>
        <translation>no lesson in TOML: a character beyond ASCII stands outside a string and a comment</translation>
    </message>
    <message>
        <source>ingen lektion i TOML: %1</source>
        <translation>no lesson in TOML: %1</translation>
    </message>
    <message>
        <source>lektionen har ingen körning ([[run]])</source>
        <translation>the lesson has no run ([[run]])</translation>
    </message>
    <message>
        <source>run ska vara körningar, var och en [[run]]</source>
        <translation>run should be runs, each one [[run]]</translation>
    </message>
    <message>
        <source>fler än %1 körningar</source>
        <translation>more than %1 runs</translation>
    </message>
    <message>
        <source>%1: okända nycklar hoppas över: %2</source>
        <translation>%1: unknown keys are passed over: %2</translation>
    </message>
    <message>
        <source>%1, rad %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>%1 ska vara %2</source>
        <translation>%1 should be %2</translation>
    </message>
    <message>
        <source>nyckeln format saknas: är det en lektion?</source>
        <translation>the key format is missing: is it a lesson?</translation>
    </message>
    <message>
        <source>en text som &quot;1.0&quot;</source>
        <translation>a text like &quot;1.0&quot;</translation>
    </message>
    <message>
        <source>format: %1 är ingen formatversion som &quot;1.0&quot;</source>
        <translation>format: %1 is no format version like &quot;1.0&quot;</translation>
    </message>
    <message>
        <source>formatet %1 är nyare än det här programmets (%2): en nyare Ondrova behövs</source>
        <translation>the format %1 is newer than this program&apos;s (%2): a newer Ondrova is needed</translation>
    </message>
    <message>
        <source>en text inom citattecken</source>
        <translation>a text in quotes</translation>
    </message>
    <message>
        <source>true eller false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>%1: %2 ska vara %3</source>
        <translation>%1: %2 should be %3</translation>
    </message>
    <message>
        <source>en lektion har 1 till %1 körningar</source>
        <translation>a lesson has 1 to %1 runs</translation>
    </message>
    <message>
        <source>%1: kan inte läsas: %2</source>
        <translation>%1: cannot be read: %2</translation>
    </message>
    <message>
        <source>%1: en plats är inget ändligt tal</source>
        <translation>%1: a place is not a finite number</translation>
    </message>
    <message>
        <source>probe: högst %1 sonder</source>
        <translation>probe: at most %1 probes</translation>
    </message>
    <message>
        <source>ruler ska ha linjalens två ändar, eller inga för linjalen över paketet, inte %1</source>
        <translation>ruler should have the ruler&apos;s two ends, or none for the ruler across the packet, not %1</translation>
    </message>
    <message>
        <source>line-scale ska vara 1, 1.5, 2 eller 3</source>
        <translation>line-scale should be 1, 1.5, 2 or 3</translation>
    </message>
    <message>
        <source>1, 1.5, 2 eller 3</source>
        <translation>1, 1.5, 2 or 3</translation>
    </message>
    <message>
        <source>en lista av tal i text, som [&quot;-2.5&quot;, &quot;4&quot;]</source>
        <translation>a list of numbers in text, such as [&quot;-2.5&quot;, &quot;4&quot;]</translation>
    </message>
</context>
<context>
    <name>LiveChange</name>
    <message>
        <source>Ett värde blir 0, som panelen inte läser</source>
        <translation>A value becomes 0, which the panel does not read</translation>
    </message>
    <message>
        <source>Värdena går inte att läsa som tal</source>
        <translation>The values cannot be read as numbers</translation>
    </message>
</context>
<context>
    <name>ModelError</name>
    <message>
        <source>Floating point division by zero</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>TProgressBar property out of range</source>
        <translation>TProgressBar property out of range</translation>
    </message>
</context>
<context>
    <name>Prediction</name>
    <message>
        <source>Vågtoppen: förutsagd %1, verklig %2 (%3 våglängder fel).</source>
        <translation>Crest: predicted %1, actual %2 (%3 wavelengths off).</translation>
    </message>
    <message>
        <source>Vågtoppen: förutsagd %1, verklig %2.</source>
        <translation>Crest: predicted %1, actual %2.</translation>
    </message>
    <message>
        <source>%1 Bredd: förutsagd %2, verklig kunde inte mätas.</source>
        <translation>%1 Width: predicted %2, actual could not be measured.</translation>
    </message>
    <message>
        <source>%1 Bredd: förutsagd %2, verklig %3 (%4 % fel).</source>
        <translation>%1 Width: predicted %2, actual %3 (%4 % off).</translation>
    </message>
    <message>
        <source>%1 Bredd: förutsagd %2, verklig %3 (%4 % för smal).</source>
        <translation>%1 Width: predicted %2, actual %3 (%4 % too narrow).</translation>
    </message>
    <message>
        <source>%1 Bredd: förutsagd %2, verklig %3 (%4 % för bred).</source>
        <translation>%1 Width: predicted %2, actual %3 (%4 % too wide).</translation>
    </message>
    <message>
        <source>Förutsäg för t = %1 (om ΔT = %2): klicka där den markerade vågtoppen står då, dra paketets kanter, Enter visar.</source>
        <translation>Predict for t = %1 (in ΔT = %2): click where the marked crest will be, drag the edges of the packet, Enter shows.</translation>
    </message>
    <message>
        <source>Vågtoppen: förutsagd %1, verklig %2 (rätt).</source>
        <translation>Crest: predicted %1, actual %2 (right).</translation>
    </message>
    <message>
        <source>%1 Bredd: förutsagd %2, verklig %3 (rätt).</source>
        <translation>%1 Width: predicted %2, actual %3 (right).</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>RealPart</name>
    <message>
        <source>Körningen har %1 bilder med %2 punkt var och behöver med realdelen %3 MB minne, mer än de högst %4 MB som bilderna får ta. Minska längden eller upplösningen, eller visa |ψ|²</source>
        <translation>The run has %1 frames of %2 point each and with the real part needs %3 MB of memory, more than the %4 MB the frames may take at most. Reduce the duration or the frame rate, or show |ψ|²</translation>
    </message>
    <message>
        <source>Körningen har %1 bilder med %2 punkter var och behöver med realdelen %3 MB minne, mer än de högst %4 MB som bilderna får ta. Minska längden eller upplösningen, eller visa |ψ|²</source>
        <translation>The run has %1 frames of %2 points each and with the real part needs %3 MB of memory, more than the %4 MB the frames may take at most. Reduce the duration or the frame rate, or show |ψ|²</translation>
    </message>
    <message>
        <source>Körningen fick ingen realdel</source>
        <translation>The run got no real part</translation>
    </message>
</context>
<context>
    <name>RunLimits</name>
    <message>
        <source>oräkneligt många</source>
        <translation>uncountably many</translation>
    </message>
    <message>
        <source>omkring %1</source>
        <translation>about %1</translation>
    </message>
    <message>
        <source>Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är negativt, så vågtalet går från Min bort från Max. Välj Min under Max och ett positivt antal vågor</source>
        <translation>The sum over the wave numbers never ends: the wave number step (Max − Min) / number of waves is negative, so the wave number goes from Min away from Max. Choose Min below Max and a positive number of waves</translation>
    </message>
    <message>
        <source>Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är så litet att vågtalet inte ändras när steget läggs till. Minska antalet vågor</source>
        <translation>The sum over the wave numbers never ends: the wave number step (Max − Min) / number of waves is so small that adding it does not change the wave number. Reduce the number of waves</translation>
    </message>
    <message>
        <source>Varje summa över vågtalen skulle få %1 termer, en per vågtal från Min till Max, men högst %2 kan beräknas. Minska antalet vågor</source>
        <translation>Each sum over the wave numbers would have %1 terms, one per wave number from Min to Max, but at most %2 can be computed. Reduce the number of waves</translation>
    </message>
    <message>
        <source>Körningen kräver %1 bilder × %2 kolumner × %3 termer = %4 par av sinus och cosinus, fler än de högst %5 som hinner beräknas inom rimlig tid. Minska antalet vågor, längden eller upplösningen</source>
        <translation>The run needs %1 frames × %2 columns × %3 terms = %4 sine and cosine pairs, more than the %5 at most that can be computed in reasonable time. Reduce the number of waves, the duration or the frame rate</translation>
    </message>
    <message>
        <source>Körningen har %1 bilder med %2 punkt var och behöver %3 MB minne, mer än de högst %4 MB som bilderna får ta. Minska längden eller upplösningen</source>
        <translation>The run has %1 frames of %2 point each and needs %3 MB of memory, more than the %4 MB the frames may take at most. Reduce the duration or the frame rate</translation>
    </message>
    <message>
        <source>Körningen har %1 bilder med %2 punkter var och behöver %3 MB minne, mer än de högst %4 MB som bilderna får ta. Minska längden eller upplösningen</source>
        <translation>The run has %1 frames of %2 points each and needs %3 MB of memory, more than the %4 MB the frames may take at most. Reduce the duration or the frame rate</translation>
    </message>
</context>
<context>
    <name>RunNotes</name>
    <message>
        <source>Vågtal: Min är inte mindre än Max.</source>
        <translation>Wave number: Min is not less than Max.</translation>
    </message>
    <message>
        <source>Antal vågor ger en körning med en enda våg.</source>
        <translation>Number of waves gives a run of a single wave.</translation>
    </message>
    <message>
        <source>Summan får en enda våg, vid Min.</source>
        <translation>The sum has a single wave, at Min.</translation>
    </message>
    <message>
        <source>v_f och v_g visas för ett k0 utanför summan.</source>
        <translation>v_f and v_g are shown for a k0 outside the sum.</translation>
    </message>
</context>
<context>
    <name>ViewFrame</name>
    <message>
        <source>Tvillingen utan dispersion får inte plats i minnet: körningen görs ensam</source>
        <translation>The twin without dispersion does not fit in memory: the run is made alone</translation>
    </message>
</context>
<context>
    <name>ondrova::ControlBar</name>
    <message>
        <source>Realdel</source>
        <translation>Real part</translation>
    </message>
    <message>
        <source>Hastighet</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Bild och tid</source>
        <translation>Frame and time</translation>
    </message>
    <message>
        <source>Tidslinje</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Dra till en bild (← →, Skift: tio)</source>
        <translation>Drag to a frame (← →, Shift: ten)</translation>
    </message>
    <message>
        <source>Bild %1 / %2  t = %3</source>
        <translation>Frame %1 / %2  t = %3</translation>
    </message>
</context>
<context>
    <name>ondrova::DispersionGraph</name>
    <message>
        <source>mot origo</source>
        <translation>to origin</translation>
    </message>
    <message>
        <source>Tom: parametrarna kan inte visas.</source>
        <translation>Empty: the parameters cannot be shown.</translation>
    </message>
    <message>
        <source>Vid vågtalet k0 = %1 är fashastigheten %2 och grupphastigheten %3.</source>
        <translation>At the wave number k0 = %1 the phase velocity is %2 and the group velocity %3.</translation>
    </message>
    <message>
        <source>Dispersionsgraf</source>
        <translation>Dispersion graph</translation>
    </message>
    <message>
        <source>Tom: %1.</source>
        <translation>Empty: %1.</translation>
    </message>
</context>
<context>
    <name>ondrova::ExportCommand</name>
    <message>
        <source>Beräknar</source>
        <translation>Computing</translation>
    </message>
    <message>
        <source>Sparar</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>ondrova: %1.</source>
        <translation>ondrova: %1.</translation>
    </message>
    <message>
        <source>%1 %2: panelen läser inte en ensam nolla eller en tom text, utan behåller det förra värdet; skriv värdet du menar</source>
        <translation>%1 %2: the panel reads neither a lone zero nor an empty text, but keeps the previous value; give the value you mean</translation>
    </message>
    <message>
        <source>Vågtalssteget kan inte beräknas</source>
        <translation>The wave number step cannot be computed</translation>
    </message>
</context>
<context>
    <name>ondrova::Language</name>
    <message>
        <source>inställningarna i %1 kunde inte läsas</source>
        <translation>the settings in %1 could not be read</translation>
    </message>
    <message>
        <source>inställningarna i %1 kunde inte skrivas</source>
        <translation>the settings in %1 could not be written</translation>
    </message>
    <message>
        <source>okänt språk &quot;%1&quot; i %2</source>
        <translation>unknown language &quot;%1&quot; in %2</translation>
    </message>
</context>
<context>
    <name>ondrova::LessonControl</name>
    <message>
        <source>Öppna lektion…</source>
        <translation>Open lesson…</translation>
    </message>
    <message>
        <source>Spara lektion…</source>
        <translation>Save lesson…</translation>
    </message>
    <message>
        <source>Ondrova-lektioner (*.ondrova)</source>
        <translation>Ondrova lessons (*.ondrova)</translation>
    </message>
    <message>
        <source>Lektion: %1</source>
        <translation>Lesson: %1</translation>
    </message>
    <message>
        <source>Körning i lektionen</source>
        <translation>Run in the lesson</translation>
    </message>
    <message>
        <source>Lektionens titel</source>
        <translation>The lesson&apos;s title</translation>
    </message>
    <message>
        <source>Körningens titel</source>
        <translation>The run&apos;s title</translation>
    </message>
    <message>
        <source>Körningens anteckning</source>
        <translation>The run&apos;s note</translation>
    </message>
    <message>
        <source>Föregående körning</source>
        <translation>Previous run</translation>
    </message>
    <message>
        <source>Föregående körning (Ctrl+PageUp)</source>
        <translation>Previous run (Ctrl+PageUp)</translation>
    </message>
    <message>
        <source>Nästa körning</source>
        <translation>Next run</translation>
    </message>
    <message>
        <source>Nästa körning (Ctrl+PageDown)</source>
        <translation>Next run (Ctrl+PageDown)</translation>
    </message>
</context>
<context>
    <name>ondrova::LiveControls</name>
    <message>
        <source>Lika</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Gauss</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <source>Bandets mitt k₀</source>
        <translation>Band centre k₀</translation>
    </message>
    <message>
        <source>Bandets bredd</source>
        <translation>Band width</translation>
    </message>
    <message>
        <source>Bandets bredd Max − Min</source>
        <translation>Band width Max − Min</translation>
    </message>
    <message>
        <source>Konstanten c (log)</source>
        <translation>Constant c (log)</translation>
    </message>
    <message>
        <source>Konstanten c, logaritmisk</source>
        <translation>Constant c, logarithmic</translation>
    </message>
    <message>
        <source>Antal vågor</source>
        <translation>Number of waves</translation>
    </message>
    <message>
        <source>Amplituder</source>
        <translation>Amplitudes</translation>
    </message>
    <message>
        <source>Reglage under körningen</source>
        <translation>Live controls</translation>
    </message>
    <message>
        <source>Dispersionsrelation</source>
        <translation>Dispersion relation</translation>
    </message>
    <message>
        <source>Stäng reglagen</source>
        <translation>Close the controls</translation>
    </message>
    <message>
        <source>Stäng reglagen (K)</source>
        <translation>Close the controls (K)</translation>
    </message>
    <message>
        <source>Reglagens meddelande</source>
        <translation>Controls&apos; message</translation>
    </message>
    <message>
        <source>%1, värde</source>
        <translation>%1, value</translation>
    </message>
</context>
<context>
    <name>ondrova::LivePresenter</name>
    <message>
        <source>Ändringen togs inte: %1</source>
        <translation>The change was not taken: %1</translation>
    </message>
</context>
<context>
    <name>ondrova::MainWindow</name>
    <message>
        <source>Sparad: %1</source>
        <translation>Saved: %1</translation>
    </message>
</context>
<context>
    <name>ondrova::MeasureOverlay</name>
    <message>
        <source>Sonder: klicka där en sond ska stå.</source>
        <translation>Probes: click where a probe is to stand.</translation>
    </message>
    <message>
        <source>Sond 1 vid x = %1: klicka där den andra ska stå.</source>
        <translation>Probe 1 at x = %1: click where the second is to stand.</translation>
    </message>
    <message>
        <source>Sonder vid x = %1 och %2: väntar på att paketets topp passerar båda.</source>
        <translation>Probes at x = %1 and %2: waiting for the packet&apos;s peak to pass both.</translation>
    </message>
    <message>
        <source>Sonder: flygtid %1 över %2, v_g uppmätt %3, modellens %4 (%5 skillnad).</source>
        <translation>Probes: time of flight %1 over %2, v_g measured %3, the model&apos;s %4 (%5 difference).</translation>
    </message>
    <message>
        <source>Topp: körningen har ingen realdel att följa en topp på.</source>
        <translation>Crest: the run has no real part to follow a crest on.</translation>
    </message>
    <message>
        <source>Topp: topparna flyttar %1 våglängder per bild, mer än en halv: bilderna visar en stroboskopbild och toppen kan inte följas. Den kan följas från Upplösning %2.</source>
        <translation>Crest: the crests move %1 wavelengths per frame, more than half of one: the frames show a stroboscopic picture and the crest cannot be followed. It can be followed from a frame rate of %2.</translation>
    </message>
    <message>
        <source>Topp: v_f uppmätt %1, modellens %2 (%3 skillnad).</source>
        <translation>Crest: v_f measured %1, the model&apos;s %2 (%3 difference).</translation>
    </message>
    <message>
        <source>Topp: följs; v_f mäts när toppen har rört sig.</source>
        <translation>Crest: followed; v_f is measured once the crest has moved.</translation>
    </message>
    <message>
        <source>Bredd (FWHM av |ψ|²) vid t = %1: kunde inte mätas.</source>
        <translation>Width (FWHM of |ψ|²) at t = %1: could not be measured.</translation>
    </message>
    <message>
        <source>Bredd (FWHM av |ψ|²) vid t = %1: uppmätt %2, teori %3 (%4 skillnad).</source>
        <translation>Width (FWHM of |ψ|²) at t = %1: measured %2, theory %3 (%4 difference).</translation>
    </message>
    <message>
        <source>Bredd (FWHM av |ψ|²) vid t = %1: uppmätt %2. Ingen teorikurva för lika amplituder; under den linjära relationen är bredden konstant.</source>
        <translation>Width (FWHM of |ψ|²) at t = %1: measured %2. No theory curve for equal amplitudes; under the linear relation the width is constant.</translation>
    </message>
    <message>
        <source>Bredd (FWHM av |ψ|²) vid t = %1: uppmätt %2. Ingen teorikurva: formeln gäller gaussiska amplituder.</source>
        <translation>Width (FWHM of |ψ|²) at t = %1: measured %2. No theory curve: the formula holds for Gaussian amplitudes.</translation>
    </message>
    <message>
        <source>Linjal: Δx = %1 = %2 våglängder 2π/k0.</source>
        <translation>Ruler: Δx = %1 = %2 wavelengths 2π/k0.</translation>
    </message>
    <message>
        <source>Linjal: Δx = %1.</source>
        <translation>Ruler: Δx = %1.</translation>
    </message>
    <message>
        <source>Sond %1: x = %2</source>
        <translation>Probe %1: x = %2</translation>
    </message>
    <message>
        <source>Bredd (FWHM): uppmätt ●, teori —</source>
        <translation>Width (FWHM): measured ●, theory —</translation>
    </message>
    <message>
        <source>Bredd (FWHM): uppmätt ●</source>
        <translation>Width (FWHM): measured ●</translation>
    </message>
    <message>
        <source>topp</source>
        <translation>crest</translation>
    </message>
</context>
<context>
    <name>ondrova::ParameterPanel</name>
    <message>
        <source>Periodtid:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Frekvens:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>Vinkelfrekvens:</source>
        <translation>Angular frequency:</translation>
    </message>
    <message>
        <source>Våglängd:</source>
        <translation>Wavelength:</translation>
    </message>
    <message>
        <source>Inverterad våglängd:</source>
        <translation>Inverse wavelength:</translation>
    </message>
    <message>
        <source>Vågtal:</source>
        <translation>Wave number:</translation>
    </message>
    <message>
        <source>Vågtal: Min</source>
        <translation>Wave number: Min</translation>
    </message>
    <message>
        <source>Vågtal: Max</source>
        <translation>Wave number: Max</translation>
    </message>
    <message>
        <source>Proportionalitetskonstant:</source>
        <translation>Proportionality constant:</translation>
    </message>
    <message>
        <source>Antal vågor:</source>
        <translation>Number of waves:</translation>
    </message>
    <message>
        <source>Längd [s]:</source>
        <translation>Duration [s]:</translation>
    </message>
    <message>
        <source>Upplösning [1/s]:</source>
        <translation>Frame rate [1/s]:</translation>
    </message>
    <message>
        <source>Linjär</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Kvadratisk</source>
        <translation>Quadratic</translation>
    </message>
    <message>
        <source>Djupt vatten</source>
        <translation>Deep water</translation>
    </message>
    <message>
        <source>Kapillär</source>
        <translation>Capillary</translation>
    </message>
    <message>
        <source>Ljus i vakuum</source>
        <translation>Light in vacuum</translation>
    </message>
    <message>
        <source>Elektron</source>
        <translation>Electron</translation>
    </message>
    <message>
        <source>Havsvågor</source>
        <translation>Ocean waves</translation>
    </message>
    <message>
        <source>Kapillärvågor</source>
        <translation>Capillary waves</translation>
    </message>
    <message>
        <source>Ange simulationens parametrar.</source>
        <translation>Enter the simulation parameters.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Dispersionsrelation:</source>
        <translation>Dispersion relation:</translation>
    </message>
    <message>
        <source>Parametergranskning:</source>
        <translation>Parameter review:</translation>
    </message>
    <message>
        <source>Ondrova 1.0: vågpaket i rörelse</source>
        <translation>Ondrova 1.0: wave packets in motion</translation>
    </message>
    <message>
        <source>Parametergranskning, %1 %2</source>
        <translation>Parameter review, %1 %2</translation>
    </message>
    <message>
        <source>Påbörja simulation</source>
        <translation>Start simulation</translation>
    </message>
    <message>
        <source>Avsluta</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Anmärkning</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Exempel:</source>
        <translation>Examples:</translation>
    </message>
    <message>
        <source>Exempel: %1</source>
        <translation>Example: %1</translation>
    </message>
    <message>
        <source>måste vara större än 0</source>
        <translation>must be greater than 0</translation>
    </message>
    <message>
        <source>inte ett tal</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>decimaltecknet är &apos;%1&apos;</source>
        <translation>the decimal separator is &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Visa:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>Markörer:</source>
        <translation>Markers:</translation>
    </message>
    <message>
        <source>Visa: |ψ|²</source>
        <translation>Show: |ψ|²</translation>
    </message>
    <message>
        <source>Realdel</source>
        <translation>Real part</translation>
    </message>
    <message>
        <source>Visa: Realdel</source>
        <translation>Show: Real part</translation>
    </message>
    <message>
        <source>Av</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Markörer: Av</source>
        <translation>Markers: Off</translation>
    </message>
    <message>
        <source>På</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Markörer: På</source>
        <translation>Markers: On</translation>
    </message>
    <message>
        <source>Amplituder:</source>
        <translation>Amplitudes:</translation>
    </message>
    <message>
        <source>Lika</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Gauss</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <source>Amplituder: %1</source>
        <translation>Amplitudes: %1</translation>
    </message>
    <message>
        <source>Språk:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Språk: %1</source>
        <translation>Language: %1</translation>
    </message>
    <message>
        <source>%1: %2. Körningen startar först när texten i den röda ramen är ett tal</source>
        <translation>%1: %2. The run starts only once the text in the red frame is a number</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>granskningen kan inte göras färdig med dessa texter</source>
        <translation>the review cannot be completed with these texts</translation>
    </message>
    <message>
        <source>Vy:</source>
        <translation>View:</translation>
    </message>
    <message>
        <source>Jämför:</source>
        <translation>Compare:</translation>
    </message>
    <message>
        <source>Följer gruppen</source>
        <translation>Follows group</translation>
    </message>
    <message>
        <source>Vy: Följer gruppen</source>
        <translation>View: Follows group</translation>
    </message>
    <message>
        <source>Står still</source>
        <translation>Stands still</translation>
    </message>
    <message>
        <source>Vy: Står still</source>
        <translation>View: Stands still</translation>
    </message>
    <message>
        <source>Jämför: Av</source>
        <translation>Compare: Off</translation>
    </message>
    <message>
        <source>Utan dispersion</source>
        <translation>No dispersion</translation>
    </message>
    <message>
        <source>Jämför: Utan dispersion</source>
        <translation>Compare: No dispersion</translation>
    </message>
    <message>
        <source>Linjär relation: körningen är redan utan dispersion och visas ensam</source>
        <translation>Linear relation: the run is already without dispersion and is shown alone</translation>
    </message>
    <message>
        <source>Körningen överst, under den samma paket med ω = v_g·k</source>
        <translation>The run on top, under it the same packet with ω = v_g·k</translation>
    </message>
    <message>
        <source>Tema:</source>
        <translation>Theme:</translation>
    </message>
    <message>
        <source>Tema: %1</source>
        <translation>Theme: %1</translation>
    </message>
    <message>
        <source>Storlek:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Storlek: %1</source>
        <translation>Size: %1</translation>
    </message>
    <message>
        <source>Axlar:</source>
        <translation>Axes:</translation>
    </message>
    <message>
        <source>Numrerade axlar: Av</source>
        <translation>Numbered axes: Off</translation>
    </message>
    <message>
        <source>Numrerade axlar: På</source>
        <translation>Numbered axes: On</translation>
    </message>
    <message>
        <source>Återställ</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Återställ storlek, axlar, vy och markörer</source>
        <translation>Reset size, axes, view and markers</translation>
    </message>
    <message>
        <source>Storlek ×1, axlar utan tal, |ψ|², inga markörer (Ctrl+0 under en körning: storleken)</source>
        <translation>Size ×1, axes without numbers, |ψ|², no markers (Ctrl+0 during a run: the size)</translation>
    </message>
    <message>
        <source>Mörkt</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Ljust</source>
        <translation>Light</translation>
    </message>
</context>
<context>
    <name>ondrova::Player</name>
    <message>
        <source>Home en gång till spelar från början och avslutar förutsägelsen.</source>
        <translation>Home once more plays from the start and ends the prediction.</translation>
    </message>
    <message>
        <source>Ingen förutsägelse: det finns ingen tid kvar efter sista bilden. Home eller ← först.</source>
        <translation>No prediction: there is no time left after the last frame. Home or ← first.</translation>
    </message>
    <message>
        <source>Förutsägelsen avslutades: paketet ändrades.</source>
        <translation>The prediction ended: the packet changed.</translation>
    </message>
</context>
<context>
    <name>ondrova::ProgressPanel</name>
    <message>
        <source>Skapar mängder...</source>
        <translation>Computing the frames...</translation>
    </message>
    <message>
        <source>Sparar animation...</source>
        <translation>Saving the animation...</translation>
    </message>
    <message>
        <source>[Pause]: Pause / [Home]: Starta om / Esc avbryter</source>
        <translation>[Pause]: Pause / [Home]: Restart / Esc cancels</translation>
    </message>
</context>
<context>
    <name>ondrova::RunCommands</name>
    <message>
        <source>paus / fortsätt</source>
        <translation>pause / resume</translation>
    </message>
    <message>
        <source>Mellanslag</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Paus / fortsätt</source>
        <translation>Pause / resume</translation>
    </message>
    <message>
        <source>Mellanslag, Pause</source>
        <translation>Space, Pause</translation>
    </message>
    <message>
        <source>paus eller fortsätt, som Pause</source>
        <translation>pause or resume, as Pause</translation>
    </message>
    <message>
        <source>från början</source>
        <translation>from the start</translation>
    </message>
    <message>
        <source>Från början</source>
        <translation>From the start</translation>
    </message>
    <message>
        <source>tillbaka till panelen</source>
        <translation>back to the panel</translation>
    </message>
    <message>
        <source>Panelen</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Tillbaka till panelen</source>
        <translation>Back to the panel</translation>
    </message>
    <message>
        <source>spara som animation</source>
        <translation>save as animation</translation>
    </message>
    <message>
        <source>Spara</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Spara som animation</source>
        <translation>Save as animation</translation>
    </message>
    <message>
        <source>en bild bakåt / framåt (Skift: tio)</source>
        <translation>one frame back / forward (Shift: ten)</translation>
    </message>
    <message>
        <source>En bild bakåt</source>
        <translation>One frame back</translation>
    </message>
    <message>
        <source>Vänster, Höger</source>
        <translation>Left, Right</translation>
    </message>
    <message>
        <source>en bild bakåt eller framåt (Skift: tio), körningen står still</source>
        <translation>one frame back or forward (Shift: ten), the run stands still</translation>
    </message>
    <message>
        <source>En bild framåt</source>
        <translation>One frame forward</translation>
    </message>
    <message>
        <source>snabbare / långsammare (×¼ … ×4)</source>
        <translation>faster / slower (×¼ … ×4)</translation>
    </message>
    <message>
        <source>Snabbare</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Upp, Ned</source>
        <translation>Up, Down</translation>
    </message>
    <message>
        <source>snabbare eller långsammare: ×¼, ×½, ×1, ×2, ×4</source>
        <translation>faster or slower: ×¼, ×½, ×1, ×2, ×4</translation>
    </message>
    <message>
        <source>Långsammare</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>visa |ψ|² / realdel</source>
        <translation>show |ψ|² / real part</translation>
    </message>
    <message>
        <source>Realdel</source>
        <translation>Real part</translation>
    </message>
    <message>
        <source>Visa: |ψ|² / realdel</source>
        <translation>Show: |ψ|² / real part</translation>
    </message>
    <message>
        <source>|ψ|² eller realdelen</source>
        <translation>|ψ|² or the real part</translation>
    </message>
    <message>
        <source>markörer av / på</source>
        <translation>markers off / on</translation>
    </message>
    <message>
        <source>Markörer</source>
        <translation>Markers</translation>
    </message>
    <message>
        <source>Markörer av / på</source>
        <translation>Markers off / on</translation>
    </message>
    <message>
        <source>markörer av eller på</source>
        <translation>markers off or on</translation>
    </message>
    <message>
        <source>visa / dölj tangenterna</source>
        <translation>show / hide the keys</translation>
    </message>
    <message>
        <source>visar eller döljer tangenterna</source>
        <translation>shows or hides the keys</translation>
    </message>
    <message>
        <source>numrerade axlar av / på</source>
        <translation>numbered axes off / on</translation>
    </message>
    <message>
        <source>numrerade axlar av eller på</source>
        <translation>numbered axes off or on</translation>
    </message>
    <message>
        <source>Ctrl+Plus / Minus</source>
        <translation>Ctrl+Plus / Minus</translation>
    </message>
    <message>
        <source>större / mindre linjer och texter</source>
        <translation>larger / smaller lines and text</translation>
    </message>
    <message>
        <source>större eller mindre linjer och texter (×1, ×1,5, ×2, ×3);
Ctrl+0 tillbaka till ×1</source>
        <translation>larger or smaller lines and text (×1, ×1.5, ×2, ×3);
Ctrl+0 back to ×1</translation>
    </message>
    <message>
        <source>linjer och texter ×1</source>
        <translation>lines and text ×1</translation>
    </message>
    <message>
        <source>förutsäg, se sedan (Enter visar)</source>
        <translation>predict, then see (Enter shows)</translation>
    </message>
    <message>
        <source>Förutsäg</source>
        <translation>Predict</translation>
    </message>
    <message>
        <source>förutsäg, se sedan: håller körningen, frågar var den markerade
vågtoppen står och hur brett paketet är om ΔT; Upp, Ned ändrar ΔT,
klick, Vänster, Höger flyttar vågtoppen, X, C vänster kant, B, N
höger kant (Skift: tio), Enter eller Mellanslag visar, Esc lämnar,
Home två gånger spelar om; Ctrl+S sparar då en PNG-bild</source>
        <translation>predict, then see: holds the run, asks where the marked crest
will be and how wide the packet will be after ΔT; Up, Down change ΔT,
a click, Left, Right move the crest, X, C the left edge, B, N
the right edge (Shift: ten), Enter or Space shows, Esc leaves,
Home twice replays; Ctrl+S then saves a PNG picture</translation>
    </message>
    <message>
        <source>Förutsägelse:</source>
        <translation>Prediction:</translation>
    </message>
    <message>
        <source>ΔT en bild längre / kortare (Skift: tio)</source>
        <translation>ΔT a frame longer / shorter (Shift: ten)</translation>
    </message>
    <message>
        <source>← →, klick</source>
        <translation>← →, click</translation>
    </message>
    <message>
        <source>flytta vågtoppen (Skift: tio)</source>
        <translation>move the crest (Shift: ten)</translation>
    </message>
    <message>
        <source>vänster kant åt vänster / höger (Skift: tio)</source>
        <translation>left edge to the left / right (Shift: ten)</translation>
    </message>
    <message>
        <source>höger kant åt vänster / höger (Skift: tio)</source>
        <translation>right edge to the left / right (Shift: ten)</translation>
    </message>
    <message>
        <source>Enter, Mellanslag</source>
        <translation>Enter, Space</translation>
    </message>
    <message>
        <source>visa vad som händer</source>
        <translation>show what happens</translation>
    </message>
    <message>
        <source>lämna förutsägelsen</source>
        <translation>leave the prediction</translation>
    </message>
    <message>
        <source>reglage: ändra paketet medan det spelar</source>
        <translation>controls: change the packet while it plays</translation>
    </message>
    <message>
        <source>Reglage</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>Reglage under körningen</source>
        <translation>Live controls</translation>
    </message>
    <message>
        <source>reglage över körningen: bandets mitt och bredd, konstanten c,
antalet vågor, relationen och amplituderna; paketet följer med
vid samma tid</source>
        <translation>controls over the run: the band&apos;s centre and width, the constant c,
the number of waves, the relation and the amplitudes; the packet
follows at the same time</translation>
    </message>
    <message>
        <source>Står still</source>
        <translation>Stands still</translation>
    </message>
    <message>
        <source>Vy: följer gruppen / står still</source>
        <translation>View: follows the group / stands still</translation>
    </message>
    <message>
        <source>vyn följer gruppen eller står still (stegar en skärmbredd i taget)</source>
        <translation>the view follows the group or stands still (steps a screen width at a time)</translation>
    </message>
    <message>
        <source>Jämför</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Jämför utan dispersion av / på</source>
        <translation>Compare without dispersion off / on</translation>
    </message>
    <message>
        <source>jämför av eller på: under körningen samma paket med ω = v_g·k</source>
        <translation>compare off or on: under the run the same packet with ω = v_g·k</translation>
    </message>
    <message>
        <source>står still / utan dispersion</source>
        <translation>still view / no dispersion</translation>
    </message>
    <message>
        <source>sonder / topp / bredd / linjal</source>
        <translation>probes / crest / width / ruler</translation>
    </message>
    <message>
        <source>Sonder</source>
        <translation>Probes</translation>
    </message>
    <message>
        <source>Sonder av / på</source>
        <translation>Probes off / on</translation>
    </message>
    <message>
        <source>två sonder av eller på: klick placerar, drag flyttar; remsor med
vad som passerar dem, flygtiden och uppmätt v_g mot modellens</source>
        <translation>two probes off or on: a click places, a drag moves; strips of
what passes them, the time of flight and measured v_g against the model&apos;s</translation>
    </message>
    <message>
        <source>Topp</source>
        <translation>Crest</translation>
    </message>
    <message>
        <source>Följ en vågtopp av / på</source>
        <translation>Follow a crest off / on</translation>
    </message>
    <message>
        <source>följer en vågtopp av realdelen: uppmätt v_f mot modellens, eller
vilken upplösning som behövs där bilderna visar en stroboskopbild</source>
        <translation>follows a crest of the real part: measured v_f against the model&apos;s, or
the frame rate needed where the frames show a stroboscopic picture</translation>
    </message>
    <message>
        <source>Bredd</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Paketets bredd mot tiden av / på</source>
        <translation>The packet&apos;s width against time off / on</translation>
    </message>
    <message>
        <source>paketets bredd (FWHM av |ψ|²) mot tiden, för gaussiska amplituder
med teorins kurva</source>
        <translation>the packet&apos;s width (FWHM of |ψ|²) against time, for Gaussian amplitudes
with the theory&apos;s curve</translation>
    </message>
    <message>
        <source>Linjal</source>
        <translation>Ruler</translation>
    </message>
    <message>
        <source>Linjal av / på</source>
        <translation>Ruler off / on</translation>
    </message>
    <message>
        <source>linjal av eller på: Δx i meter och i våglängder 2π/k0</source>
        <translation>ruler off or on: Δx in metres and in wavelengths 2π/k0</translation>
    </message>
    <message>
        <source>Ctrl+Vänster, Höger</source>
        <translation>Ctrl+Left, Right</translation>
    </message>
    <message>
        <source>flyttar vald sond eller linjaländ (Skift: tio);
Ctrl+Upp, Ned väljer vilken</source>
        <translation>moves the chosen probe or ruler end (Shift: ten);
Ctrl+Up, Down chooses which</translation>
    </message>
</context>
<context>
    <name>ondrova::SaveDialog</name>
    <message>
        <source>Spara animation</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>Leta i:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Det finns inget att spara ännu: starta en simulation först.</source>
        <translation>There is nothing to save yet: start a simulation first.</translation>
    </message>
    <message>
        <source>GIF-animation (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>MP4-video (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message>
        <source>PNG-bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Mätvärden (*.csv)</source>
        <translation>Measurements (*.csv)</translation>
    </message>
</context>
<context>
    <name>ondrova::TranslatedText</name>
    <message>
        <source>ondrova: varning: %1</source>
        <translation>ondrova: warning: %1</translation>
    </message>
</context>
<context>
    <name>ondrova::ViewChoices</name>
    <message>
        <source>okänt tema &quot;%1&quot; i %2</source>
        <translation>unknown theme &quot;%1&quot; in %2</translation>
    </message>
</context>
<context>
    <name>ondrova::main</name>
    <message>
        <source>ondrova: Fönstret behöver en bildskärm, och ingen kan nås (DISPLAY eller WAYLAND_DISPLAY). Utan bildskärm sparar ondrova --export FIL.gif (eller FIL.mp4) en körning; se ondrova --help.</source>
        <translation>ondrova: The window needs a display, and none can be reached (DISPLAY or WAYLAND_DISPLAY). Without a display, ondrova --export FILE.gif (or FILE.mp4) saves a run; see ondrova --help.</translation>
    </message>
    <message>
        <source>ondrova: %1. Se ondrova --help.</source>
        <translation>ondrova: %1. See ondrova --help.</translation>
    </message>
    <message>
        <source>--language: &quot;%1&quot; ska vara en av %2</source>
        <translation>--language: &quot;%1&quot; should be one of %2</translation>
    </message>
    <message>
        <source>ondrova: %1.</source>
        <translation>ondrova: %1.</translation>
    </message>
    <message>
        <source>--theme: &quot;%1&quot; ska vara dark eller light</source>
        <translation>--theme: &quot;%1&quot; must be dark or light</translation>
    </message>
</context>
<context>
    <name>ondrova::render</name>
    <message>
        <source>paus</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>(summans största möjliga värde: %1)</source>
        <translation>(the sum&apos;s largest possible value: %1)</translation>
    </message>
    <message>
        <source>Tangenter</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Den här körningen har ingen realdel</source>
        <translation>This run has no real part</translation>
    </message>
    <message>
        <source>Bild %1 / %2  t = %3  %4</source>
        <translation>Frame %1 / %2  t = %3  %4</translation>
    </message>
    <message>
        <source>utan dispersion: ω = v_g·k</source>
        <translation>without dispersion: ω = v_g·k</translation>
    </message>
    <message>
        <source>Linjär relation: körningen är redan utan dispersion</source>
        <translation>Linear relation: the run is already without dispersion</translation>
    </message>
    <message>
        <source>Tvillingen utan dispersion fick inte plats i minnet</source>
        <translation>The twin without dispersion did not fit in memory</translation>
    </message>
</context>
</TS>
