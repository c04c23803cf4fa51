/*
 * Holds the built-in list of TFM component codes as one UTF-8 raw text and turns it into a list of
 * entries, one per line. Each entry is a two-letter code, a blank and a description, and the lines
 * are grouped by the code's first letter. The window's product field takes one of these entries;
 * ComposeTfmCode keeps only its first two characters, and TakeApartTfmCode gives back the code
 * letters alone. The entries keep the order of the text.
 */
#include "assets/TfmBuiltIn.h"

namespace assets {

// The two-letter component codes, class by class.
QStringList BuiltInTfmProducts() {
    // The raw text begins and ends with a line break, so the split yields an empty piece at each
    // end, and SkipEmptyParts drops them; every remaining piece is one whole line such as "JV
    // Vifter". fromUtf8 keeps letters such as "æ", "ø" and "å" intact. A line added inside the
    // literal becomes a new entry at its position, and a blank line added there gives no entry. A
    // line must start with its two-letter code followed by a blank, because ComposeTfmCode takes
    // the first two characters of the chosen product as the code.
    return QString::fromUtf8(R"(
AB Bjelker, Drager, Dip, Bæring
AD Dekker, Plater, Gulv
AE Elementer, Ferdighus
AF Fundamenter, Såler
AG Gitterkonstruksjoner, Fagverk
AH Søyler, Stendere
AK Kanaler, Sjakter (bærende)
AL Lekter, Spikerslag
AP Påler, Spunt
AR Rammer, Portaler
AS Sperrer, Takstoler
AT Trapper, Ramper (bærende)
AV Vegger, Skiver
AZ Andre bærende / romdannende komponenter
BB Belegg, Membraner
BF Fuger, Tetninger
BI Isolasjon
BM Musefolie, Sperresjikt
BP Plastfolie, Dampsperre
BV Vindsperre
BZ Andre innebyggende komponenter
CB Beslag
CG Gesimser, Lister
CH Håndlister, Rekkverk
CK Karmer, Foringer
CR Renner, Nedløp
CS Sokler, Skjørt
CZ Andre kompletterende komponenter
DB Branndører
DD Dører
DF Foldevegger
DG Glassfelt
DL Luker, Takluker
DP Porter
DV Vinduer
DZ Andre åpnende komponenter
EB Belegg, Tepper
EF Fliser
EH Himlinger
EK Kledninger
EM Maling, Overflatebehandling
EP Puss
ES Sparkling
EZ Andre bekledende komponenter
FB Benker
FD Disker
FH Hyller, Reoler
FK Kjøkkeninnredning
FS Skap
FT Tavler, Skilt
FV Våtromsinnredning
FZ Annen veggfast innredning
GA Arbeidsbord
GB Bord
GE Elektriske apparater
GH Hvitevarer
GK Kontormaskiner
GM Møbler
GS Stoler, Sittemøbler
GT Tepper, Gardiner
GU Utsmykning
GZ Annet møblerende utstyr
HB Biler, Kjøretøy
HC Containere
HK Kraner, mobile
HL Løfteutstyr
HS Stiger, Stillaser
HT Trucker
HV Verktøy
HZ Annet hjelpende utstyr
IA Aggregater
IB Brennere
IE Elektrokjeler
IG Generatorer
IK Kjeler
IO Ovner
IS Solfangere
IV Varmepumper
IZ Annet produserende utstyr
JA Akkumulatorer, Trykkekspansjon
JB Booster, Trykkøkning
JF Forsterkere
JK Kompressorer
JP Pumper
JV Vifter
JZ Annet forsterkende utstyr
KA Kabler
KB Bånd, Transportbånd
KD Dyser
KF Fordelingsbokser, Koblingsbokser
KG Gitter, Ventiler (luft)
KH Heiser
KK Kanaler
KL Ledninger
KM Manifolder, Fordelere
KR Rør
KS Slanger
KT Tappepunkter
KU Utløp, Sluk
KZ Annet overførende utstyr
LA Aggregater, Omformere
LB Batterier (varme/kjøl)
LD Dampveksler
LE Elektrisk omformer, Likeretter
LK Kjølebatterier
LL Likerettere
LO Omformere
LR Radiatorer, Konvektorer
LT Transformatorer
LV Varmevekslere
LZ Annet omformende / vekslende utstyr
MA Avskillere, Utskillere
MB Bakterie- og UV-filtre
MF Filtre
MK Kjemisk rensing
MR Rister
MS Sil
MU Avherdere, Vannbehandling
MZ Annet filtrerende / rensende utstyr
NA Akkumulatortanker
NB Beholdere
NC Containere (lagring)
NK Kummer
NM Magasiner
NS Siloer
NT Tanker
NZ Annet lagrende utstyr
OB Blandere
OK Koker
OM Maskiner
OS Separatorer
OZ Annet prosesserende utstyr
QB Brannbeskyttelse
QD Dempere, Lyddempere
QI Isolering (teknisk)
QJ Jording
QL Lynvern
QS Sikringer, Vern
QV Vibrasjonsdempere
QZ Annet vernende / dempende utstyr
RA Alarmer
RB Branndetektorer
RD Detektorer
RE Elektriske målere
RF Følere, Givere
RG Gassdetektorer
RK Kameraer
RM Målere
RS Strømningsmålere
RT Termometre
RU Ur
RZ Annet registrerende utstyr
SA Aktuatorer, Motorer for ventiler
SB Brytere
SD Spjeld
SE Elektriske vern
SF Fjernstyring
SK Kontaktorer, Releer
SP Plugger, Blindflenser
SR Regulatorer
SS Styringer
ST Termostater
SV Ventiler
SZ Annet stengende / regulerende utstyr
UB Blandebatterier
UD Dusjer
UK Kraner
UL Lysarmaturer
US Servanter, Vasker
UT Toaletter, Urinaler
UU Uttak, Stikkontakter
UZ Annet uttakende utstyr
VB Belegg utvendig
VG Gjerder, Porter utvendig
VL Lekeapparater
VM Murer
VP Plattinger, Dekker utvendig
VS Skilt utvendig
VZ Annet utvendig utstyr
XA Apparater
XB Batterier, Akkumulatorer
XD Dimmere
XE Elektronikk
XF Fordelinger, Tavler
XH Høyttalere
XK Kabelbroer, Kanaler
XL Lamper, Lyskilder
XM Motorer
XN Nettverksutstyr
XO Omformere, Frekvensomformere
XP Paneler, Skjermer
XR Rekkeklemmer
XS Sentraler
XT Telefoner
XU Undersentraler, Utestasjoner
XV Varmeelementer
XZ Terminering og tilpasning ...
)")
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}  // namespace assets
