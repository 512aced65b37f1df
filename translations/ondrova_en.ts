<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
    <name>ondrova::ControlBar</name>
    <message>
        <source>Från början</source>
        <translation>From the start</translation>
    </message>
    <message>
        <source>En bild bakåt</source>
        <translation>One frame back</translation>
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
        <source>En bild framåt</source>
        <translation>One frame forward</translation>
    </message>
    <message>
        <source>Långsammare</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Snabbare</source>
        <translation>Faster</translation>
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
        <source>Markörer</source>
        <translation>Markers</translation>
    </message>
    <message>
        <source>Markörer av / på</source>
        <translation>Markers off / on</translation>
    </message>
    <message>
        <source>Förutsäg</source>
        <translation>Predict</translation>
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
        <source>Panelen</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Tillbaka till panelen</source>
        <translation>Back to the panel</translation>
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
        <source>Bild %1 / %2  t = %3 s</source>
        <translation>Frame %1 / %2  t = %3 s</translation>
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
    <name>ondrova::MainWindow</name>
    <message>
        <source>ondrova: varning: %1</source>
        <translation>ondrova: warning: %1</translation>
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
</context>
<context>
    <name>ondrova::Player</name>
    <message>
        <source>paus / fortsätt</source>
        <translation>pause / resume</translation>
    </message>
    <message>
        <source>Mellanslag</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>från början</source>
        <translation>from the start</translation>
    </message>
    <message>
        <source>tillbaka till panelen</source>
        <translation>back to the panel</translation>
    </message>
    <message>
        <source>spara som animation</source>
        <translation>save as animation</translation>
    </message>
    <message>
        <source>en bild bakåt / framåt (Skift: tio)</source>
        <translation>one frame back / forward (Shift: ten)</translation>
    </message>
    <message>
        <source>snabbare / långsammare (×¼ … ×4)</source>
        <translation>faster / slower (×¼ … ×4)</translation>
    </message>
    <message>
        <source>visa |ψ|² / realdel</source>
        <translation>show |ψ|² / real part</translation>
    </message>
    <message>
        <source>markörer av / på</source>
        <translation>markers off / on</translation>
    </message>
    <message>
        <source>visa / dölj tangenterna</source>
        <translation>show / hide the keys</translation>
    </message>
    <message>
        <source>numrerade axlar av / på</source>
        <translation>numbered axes off / on</translation>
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
        <source>linjer och texter ×1</source>
        <translation>lines and text ×1</translation>
    </message>
    <message>
        <source>förutsäg, se sedan (Enter visar)</source>
        <translation>predict, then see (Enter shows)</translation>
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
</context>
<context>
    <name>ondrova::main</name>
    <message>
        <source>ondrova: Fönstret behöver en bildskärm, och ingen kan nås (DISPLAY eller WAYLAND_DISPLAY). Utan bildskärm sparar ondrova --export FIL.gif (eller FIL.mp4) en körning; se ondrova --help.</source>
        <translation>ondrova: The window needs a display, and none can be reached (DISPLAY or WAYLAND_DISPLAY). Without a display, ondrova --export FILE.gif (or FILE.mp4) saves a run; see ondrova --help.</translation>
    </message>
</context>
<context>
    <name>ondrova::render</name>
    <message>
        <source>paus</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>Bild %1 / %2  t = %3 s  %4</source>
        <translation>Frame %1 / %2  t = %3 s  %4</translation>
    </message>
    <message>
        <source>Tangenter</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Den här körningen har ingen realdel</source>
        <translation>This run has no real part</translation>
    </message>
</context>
</TS>
