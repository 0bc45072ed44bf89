#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of the running form over AT-SPI: role and name of every field,
# the radio buttons' states, an entry's text asked for in every way a reader asks (Qt 6.4's own
# answers spin forever or split it into one-character runs), the subject announced when the form
# opens, and the message line announced after a press of "Anzeige".
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

MELDUNG = "Prüfen Sie die Anzahl an Noten, SuS und Fehlenden."
ERWARTET = [
    ("push button", "Fach: Mathematik"), ("text", "Datum der Arbeit"), ("text", "Datum des Formulars"),
    ("text", "Anzahl 1en"), ("text", "Anzahl 2en"), ("text", "Anzahl 3en"),
    ("text", "Anzahl 4en"), ("text", "Anzahl 5en"), ("text", "Anzahl 6en"),
    ("text", "Lehrkraft"), ("text", "Logo (gif)"), ("slider", "Skalierung"),
    ("radio button", "schwarz"), ("radio button", "weiß"), ("text", "Klassenstufe"),
    ("text", "Kurs"), ("text", "Anzahl SuS"), ("text", "gefehlt"),
    ("push button", "Anzeige"), ("notification", ""), ("notification", "Fach: Mathematik"),
]
fehler = []


def pruefe(text, bedingung):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text)


def finde_formular():
    for _ in range(150):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Notenspiegel":
                for fenster in app:
                    if fenster is not None and fenster.name == "LEK / Klassenarbeit / Klausur":
                        return fenster
        time.sleep(0.1)
    return None


def felder(o):
    for kind in o:
        if kind is None:
            continue
        if kind.getRoleName() not in ("label", "filler"):
            yield kind
        yield from felder(kind)


formular = finde_formular()
if formular is None:
    print("FEHLER: das Formular erscheint nicht über AT-SPI")
    sys.exit(1)
# The announcer names the subject once the form is first active.
for _ in range(50):
    widgets = list(felder(formular))
    gesehen = [(w.getRoleName(), w.name) for w in widgets]
    if gesehen == ERWARTET:
        break
    time.sleep(0.1)
pruefe(f"Rollen und Namen: {gesehen}", gesehen == ERWARTET)
knopf = {w.name: w for w in widgets}
schwarz, weiss = knopf["schwarz"], knopf["weiß"]
pruefe("schwarz gewählt", schwarz.getState().contains(pyatspi.STATE_CHECKED))
pruefe("weiß nicht gewählt", not weiss.getState().contains(pyatspi.STATE_CHECKED))


def mit_frist(frage, sekunden=5):
    """The answer of an AT-SPI call, or "hängt" when the program gives none in time."""
    antwort = ["hängt"]

    def fragen():
        try:
            antwort[0] = frage()
        except Exception as fehlerart:
            antwort[0] = f"Fehler: {fehlerart}"

    faden = threading.Thread(target=fragen, daemon=True)
    faden.start()
    faden.join(sekunden)
    return antwort[0]


datum = knopf["Datum der Arbeit"].queryText()
pruefe("Text des Datums", mit_frist(lambda: datum.getText(0, -1)) == "12.03.2024")
pruefe("Zeichenzahl", mit_frist(lambda: datum.characterCount) == 10)
for grenze in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
               pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
               pyatspi.TEXT_BOUNDARY_LINE_START):
    stueck = mit_frist(lambda: tuple(datum.getTextAtOffset(10, grenze)))
    pruefe(f"Text am Ende nach Grenze {grenze}: {stueck}", stueck == ("12.03.2024", 0, 10))
lauf = mit_frist(lambda: tuple(datum.getAttributeRun(4, False))[1:])
pruefe(f"ein Lauf über den ganzen Text: {lauf}", lauf == (0, 10))

ereignisse = []


def merke(event):
    try:
        ereignisse.append((event.type, event.source.getRoleName(), event.source.name,
                           event.detail1))
    except Exception:
        pass


def druecke():
    anzeige = knopf["Anzeige"].queryAction()
    anzeige.doAction(0)
    weiss.queryAction().doAction(0)
    return False


pyatspi.Registry.registerEventListener(merke, "object:state-changed:showing",
                                       "object:property-change:accessible-name",
                                       "object:state-changed:checked")
GLib.timeout_add(300, druecke)
GLib.timeout_add(2500, lambda: pyatspi.Registry.stop())
pyatspi.Registry.start()

angekuendigt = [e for e in ereignisse
                if e[0].startswith("object:state-changed:showing") and e[1] == "notification"
                and e[2] == MELDUNG and e[3] == 1]
pruefe(f"Meldung angekündigt: {ereignisse}", len(angekuendigt) == 1)
pruefe("weiß gewählt", weiss.getState().contains(pyatspi.STATE_CHECKED))
pruefe("schwarz nicht mehr gewählt", not schwarz.getState().contains(pyatspi.STATE_CHECKED))
pruefe("Meldungszeile trägt die Meldung", widgets[-2].name == MELDUNG)
sys.exit(1 if fehler else 0)
