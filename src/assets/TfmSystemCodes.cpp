/*
 * Supplies the built-in system list: each three-digit system code with its description, one entry
 * a line. BuiltInTfmList returns it for TfmList::System, and WriteMissingTfmLists writes it to
 * "tfm-system.txt" when that file is missing.
 */
#include "assets/TfmBuiltIn.h"

namespace assets {

// The three-digit system codes.
QStringList BuiltInTfmSystems() {
    // The raw string starts and ends with a line break, and SkipEmptyParts drops the empty pieces
    // these leave, so the list runs from "210 Grunn og fundamenter, generelt" to "799
    // Spesialsystem". The list is built anew on every call. Lines are not trimmed here;
    // ReadTfmListFile trims them when the file is read back. fromUtf8 decodes the letters æ, ø and
    // å correctly only when the literal's bytes are UTF-8.
    return QString::fromUtf8(R"(
210 Grunn og fundamenter, generelt
213 Gulv på grunn. Spunting, pæling
214 Støttekonstruksjoner
215 Pelefundamentering
216 Direkte fundamentering
217 Drenering
218 Radonsikring
219 Andre deler av grunn og fundamenter
220 Bæresystemer, generelt
221 Rammer
222 Søyler
223 Bjelker
224 Avstivende konstruksjoner
225 Brannbeskyttelse av bærende konstruksjoner
226 Kledning og overflate på bæresystemer
229 Andre deler av bæresystemer
230 Yttervegger, generelt
231 Bærende yttervegger
232 Ikke-bærende yttervegger
233 Glassfasader
234 Vinduer, dører, porter
235 Utvendig kledning og overflate
236 Innvendig overflate på yttervegger
237 Solavskjerming
239 Andre deler av yttervegger
240 Innervegger, generelt
241 Bærende innervegger
242 Ikke-bærende innervegger
243 Systemvegger, glassfelt
244 Vinduer, dører, foldevegger
245 Skjørt
246 Kledning og overflate på innervegger
249 Andre deler av innervegger
250 Dekker, generelt
251 Frittbærende dekker
252 Gulv på grunn
253 Oppforet gulv, påstøp
254 Gulvsystemer
255 Gulvoverflater
256 Faste himlinger og overflatebehandling
257 Systemhimlinger
259 Andre deler av dekker
260 Yttertak, generelt
261 Primærkonstruksjoner
262 Taktekning
263 Glasstak, overlys, takluker
264 Takterrasser
265 Gesimser, takrenner og nedløp
266 Himling og innvendig overflate
267 Prefabrikkerte takelementer
269 Andre deler av yttertak
270 Fast inventar, generelt
271 Murte piper og ildsteder
272 Monteringsferdige ildsteder
273 Kjøkkeninnredning
274 Innredning og garnityr for våtrom
275 Skap og reoler
276 Sittebenker, stolrader, bord
277 Skilt og tavler
279 Annet fast inventar
280 Trapper, balkonger m.m., generelt
281 Innvendige trapper
282 Utvendige trapper
283 Ramper
284 Balkonger og verandaer
285 Tribuner og amfier
286 Baldakiner og skjermtak
287 Andre rekkverk, håndlister og fendere
288 Sjakter
289 Andre trapper, balkonger m.m.
290 Andre bygningsmessige deler, generelt
299 Andre bygningsmessige deler
310 Sanitær, generelt
311 Bæresystemer for sanitærinstallasjoner
312 Grunnavløp
313 Innvendig vannforsyning
314 Varmtvannsforsyning
315 Sanitærutstyr
316 Armaturer
317 Spillvann
318 Overvann
319 Andre installasjoner for sanitær
320 Varme, generelt
321 Bæresystemer for varmeinstallasjoner
322 Varmesentral
323 Varmefordeling
324 Varmeavgivere
325 Varmegjenvinning
326 Varmepumper
327 Fjernvarme
328 Solvarme
329 Andre installasjoner for varme
330 Brannslokking, generelt
331 Bæresystemer for brannslokking
332 Installasjoner for brannslokking med vann
333 Sprinkleranlegg
334 Vanntåkeanlegg
335 Pulverslokkeanlegg
336 Skumslokkeanlegg
337 Gassanlegg
338 Håndslokkeutstyr
339 Andre installasjoner for brannslokking
340 Gass og trykkluft, generelt
341 Bæresystemer for gass og trykkluft
342 Installasjoner for gass
343 Installasjoner for trykkluft
344 Installasjoner for medisinske gasser
345 Installasjoner for damp
346 Installasjoner for vakuum
349 Andre installasjoner for gass og trykkluft
350 Prosesskjøling, generelt
351 Bæresystemer for kjøling
352 Kjølesentral
353 Kjøledistribusjon
354 Kjøleavgivere
355 Kjølerom
356 Frysrom
359 Andre installasjoner for prosesskjøling
360 Luftbehandling, generelt
361 Bæresystemer for luftbehandling
362 Luftbehandlingsanlegg
363 Kanalnett for tilluft
364 Kanalnett for avtrekk
365 Luftfordelingsutstyr
366 Avsug og punktavsug
367 Røykventilasjon
368 Lokal luftbehandling
369 Andre installasjoner for luftbehandling
370 Komfortkjøling, generelt
371 Bæresystemer for komfortkjøling
372 Kjølesentral for komfortkjøling
373 Kjølefordeling
374 Kjøleavgivere for komfortkjøling
375 Frikjøling
379 Andre installasjoner for komfortkjøling
380 Vannbehandling, generelt
381 Bæresystemer for vannbehandling
382 Vannrensing
383 Avløpsrensing
384 Bassenganlegg
385 Fontener og vannspill
386 Vannbehandling for prosess
389 Andre installasjoner for vannbehandling
390 Andre VVS-installasjoner, generelt
399 Andre VVS-installasjoner
410 Basisinstallasjoner for elkraft, generelt
411 Bæresystemer for elkraft
412 Jording
413 Lynvern
414 Elkraftføringer
415 Potensialutjevning
419 Andre basisinstallasjoner for elkraft
420 Høyspent forsyning, generelt
421 Høyspent hovedfordeling
422 Høyspent fordeling
423 Nettstasjon
424 Transformatorer
425 Høyspent kabler
429 Andre installasjoner for høyspent forsyning
430 Lavspent forsyning, generelt
431 Hovedfordeling
432 Fordeling
433 Elkraftuttak
434 Lavspent kursopplegg
435 Elkraftforsyning til utstyr
436 Kompensering
439 Andre installasjoner for lavspent forsyning
440 Lys, generelt
441 Bæresystemer for lys
442 Belysningsutstyr
443 Nødlys
444 Utendørs belysning på bygning
445 Lysstyring
449 Andre installasjoner for lys
450 Elvarme, generelt
451 Bæresystemer for elvarme
452 Elvarmeovner
453 Varmekabler
454 Elkjeler
455 Snøsmelting
459 Andre installasjoner for elvarme
460 Reservekraft, generelt
461 Bæresystemer for reservekraft
462 Reservekraftaggregater
463 UPS
464 Batterianlegg
465 Solceller
469 Andre installasjoner for reservekraft
490 Andre elkraftinstallasjoner, generelt
499 Andre elkraftinstallasjoner
510 Basisinstallasjoner for tele og automatisering, generelt
511 Bæresystemer for tele og automatisering
512 Jording for tele og automatisering
514 Føringsveier for tele og automatisering
519 Andre basisinstallasjoner for tele og automatisering
520 Integrert kommunikasjon, generelt
521 Kabling for IKT
522 Aktivt utstyr for datanett
523 Trådløse nett
524 Servere og datarom
529 Andre installasjoner for integrert kommunikasjon
530 Telefoni og personsøking, generelt
531 Bæresystemer for telefoni og personsøking
532 Telefonsentral
533 Telefonapparater
534 Personsøkeranlegg
535 Calling- og alarmoverføring
539 Andre installasjoner for telefoni og personsøking
540 Alarm og signal, generelt
541 Bæresystemer for alarm og signal
542 Brannalarm
543 Adgangskontroll og innbruddsalarm
544 Pasientsignal
545 Uranlegg og tidsregistrering
546 Overvåkning, ITV
547 Gassalarm
549 Andre installasjoner for alarm og signal
550 Lyd og bilde, generelt
551 Bæresystemer for lyd og bilde
552 Fellesantenne
553 Lydanlegg og høyttalere
554 Bildeanlegg, storskjerm
555 Talevarsling
559 Andre installasjoner for lyd og bilde
560 Automatisering, generelt
561 Sentral driftskontroll og automatisering
562 Lokal automatisering
563 Undersentraler
564 Feltutstyr og givere
565 Pådragsorganer
569 Andre installasjoner for automatisering
570 Instrumentering, generelt
571 Bæresystemer for instrumentering
572 Målesystemer
573 Energimåling
579 Andre installasjoner for instrumentering
590 Andre installasjoner for tele og automatisering, generelt
599 Andre installasjoner for tele og automatisering
610 Prefabrikkerte rom, generelt
611 Prefabrikkerte kjølerom
612 Prefabrikkerte baderom
613 Prefabrikkerte skjermrom
619 Andre prefabrikkerte rom
620 Person- og varetransport, generelt
621 Heiser
622 Rulletrapper
623 Rullebånd
624 Løfteplattformer
625 Løfte- og trucksystemer
626 Kraner
629 Andre installasjoner for person- og varetransport
630 Transportanlegg for småvarer, generelt
631 Dokumenttransportanlegg
632 Rørpostanlegg
639 Andre transportanlegg for småvarer
640 Sceneteknisk utstyr, generelt
641 Scenemaskineri
642 Scenelys
649 Annet sceneteknisk utstyr
650 Avfall og støvsuging, generelt
651 Utstyr for oppsamling av avfall
652 Avfallsbehandling
653 Sentralstøvsuger
659 Andre installasjoner for avfall og støvsuging
660 Fastmontert spesialutrustning for virksomheten, generelt
661 Fastmontert storkjøkkenutstyr
662 Fastmontert vaskeriutstyr
663 Fastmontert laboratorieutstyr
664 Fastmontert medisinsk utstyr
669 Annen fastmontert spesialutrustning
670 Løs spesialutrustning for virksomheten, generelt
671 Løst storkjøkkenutstyr
672 Løst vaskeriutstyr
673 Løst laboratorieutstyr
674 Løst medisinsk utstyr
679 Annen løs spesialutrustning
690 Andre installasjoner, generelt
699 Andre installasjoner
710 Bearbeidet terreng, generelt
711 Grovplanert terreng
712 Drenering av terreng
713 Forsterket grunn
719 Annet bearbeidet terreng
720 Utendørs konstruksjoner, generelt
721 Støttemurer og andre murer
722 Trapper og trinn i terreng
723 Frittstående skjermtak
724 Svømmebassenger utendørs
725 Gjerder, porter og bommer
726 Kaier og brygger
729 Andre utendørs konstruksjoner
730 Utendørs VVS, generelt
731 Utendørs VA
732 Utendørs varme
733 Utendørs brannslokking
734 Utendørs gass
735 Utendørs kjøling
736 Utendørs luftbehandling
737 Oljeutskillere og fettutskillere
739 Andre utendørs VVS-installasjoner
740 Utendørs elkraft, generelt
741 Utendørs jording og lynvern
742 Utendørs høyspent forsyning
743 Utendørs lavspent forsyning
744 Utendørs lys
745 Utendørs elvarme
749 Andre utendørs elkraftinstallasjoner
750 Utendørs tele og automatisering, generelt
751 Utendørs kabelanlegg for tele
752 Utendørs alarm og signal
753 Utendørs lyd og bilde
754 Utendørs automatisering
759 Andre utendørs installasjoner for tele og automatisering
760 Veger og plasser, generelt
761 Veger
762 Plasser
763 Parkeringsplasser
764 Skilting og oppmerking
769 Andre veger og plasser
770 Parker og hager, generelt
771 Gressarealer
772 Beplantning
773 Utstyr for parker og lekeplasser
779 Andre deler av parker og hager
780 Utendørs infrastruktur, generelt
781 Infrastruktur for jernbane
782 Infrastruktur for veg
789 Annen utendørs infrastruktur
790 Andre utendørs anlegg, generelt
797 Prosessanlegg utendørs
798 Utstyr / enheter
799 Spesialsystem
)")
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}  // namespace assets
