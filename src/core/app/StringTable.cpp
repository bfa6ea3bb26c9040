/*
 * Looks up the program's German texts by number. A command's entry mostly holds two parts split by
 * a line break, a long description and a short title. text gives the entry whole, description the
 * part before the first break, and label the part after it unless a second table has a label of
 * its own for the number. Entries without a break serve as both parts, and messages are taken
 * whole through text. Both tables are filled at their first use and are not changed afterwards.
 */
#include "StringTable.h"

#include <QHash>

namespace zelkora {

// Returns the entry as it stands, with its line breaks and with placeholders such as %1 still in
// it. Filling them is up to the caller: 418 needs one value, the number of changed lines, and 416
// needs four, namely count, area, old text and new text. The numbers are a contract with the
// callers, since Replacement asks for 415 by its number; changing one here without its callers
// makes them get an empty text or a wrong one.
QString StringTable::text(int id)
{
    // Built once, at the first call, and shared by later ones. The hash has no order, so rows can
    // stand anywhere, but a number may appear just once, as a later row would replace an earlier
    // one. In a command's row the first \n is the border between description and title, so a break
    // inside the description must not be \n: row 822 uses \r there, and description returns both
    // of its sentences.
    static const QHash<int, QString> texts{
        {57600, QStringLiteral("Ein neues, leeres Projekt anlegen\nNeu (Strg+N)")},
        {57601, QStringLiteral("Ein vorhandenes Projekt öffnen\nÖffnen (Strg+O)")},
        {57603, QStringLiteral("Das Projekt speichern\nSpeichern (Strg+S)")},
        {57604, QStringLiteral("Das Projekt unter einem neuen Namen speichern\nSpeichern unter")},
        {57602, QStringLiteral("Das Projekt schließen\nSchließen")},
        {57665, QStringLiteral("Das Programm beenden; geänderte Projekte können gespeichert werden\nBeenden")},
        {57664, QStringLiteral("Programminformationen, Versionsnummer und Copyright anzeigen\nInfo")},
        {57607, QStringLiteral("Dokument in der Vorschau anzeigen und drucken\nDrucken")},
        {57608, QStringLiteral("Die Liste sofort auf dem Standarddrucker drucken\nSchnelldruck")},
        {57609, QStringLiteral("Die ganze Seite in der Vorschau anzeigen\nSeitenansicht")},
        {57606, QStringLiteral("Drucker und Druckoptionen wählen\nDruckeinrichtung")},
        {828, QStringLiteral("Den Inhalt der Liste in eine Datei exportieren\nListe exportieren")},
        {829, QStringLiteral("Den Inhald der Liste als CSV-Datei exportieren\nCSV-Datei")},
        {810, QStringLiteral("Einträge oder Dateien aus der Zwischenablage in die Liste einfügen\nEinfügen")},
        {811, QStringLiteral("Die markierten Einträge in die Zwischenablage kopieren\nKopieren")},
        {812, QStringLiteral("Die markierten Einträge in die Zwischenablage kopieren und aus der Liste entfernen\nAusschneiden")},
        {813, QStringLiteral("Die Zwischenablage leeren\nEntleeren")},
        {59393, QStringLiteral("Die Statusleiste ein- oder ausblenden\nStatusleiste")},
        {319, QStringLiteral("Die Anordnung der Fenster als Ansicht 1 speichern\nAnsicht speichern (1)")},
        {371, QStringLiteral("Die Anordnung der Fenster als Ansicht 2 speichern\nAnsicht speichern (2)")},
        {370, QStringLiteral("Die als Ansicht 1 gespeicherte Anordnung der Fenster laden\nAnsicht laden (1)")},
        {372, QStringLiteral("Die als Ansicht 2 gespeicherte Anordnung der Fenster laden\nAnsicht laden (2)")},
        {801, QStringLiteral("Beim nächsten Programmstart werden die Fenster wieder wie ursprünglich angeordnet.\nOriginalansicht laden")},
        {310, QStringLiteral("Das Fenster Medienplayer ein- oder ausblenden\nMedienplayer")},
        {352, QStringLiteral("Das Fenster VLC Player ein- oder ausblenden\nVLC Player")},
        {351, QStringLiteral("Das Fenster Eigenschaften ein- oder ausblenden\nEigenschaften")},
        {353, QStringLiteral("Das Fenster Text ein- oder ausblenden\nText")},
        {354, QStringLiteral("Das Fenster Miniaturfenster ein- oder ausblenden\nMiniaturfenster")},
        {805, QStringLiteral("Suchen im Projekt\nSuchen")},
        {818, QStringLiteral("Ersetzen von Texten für alle markierten Zeilen\nErsetzen")},
        {808, QStringLiteral("Gruppentexte für alle markierten Zeilen\nGruppentexte")},
        {807, QStringLiteral("Eines der eingetragenen Programme starten\nProgramme")},
        {32790, QStringLiteral("Programmen hinzufügen oder entfernen\nProgrammverwaltung ...")},
        {32777, QStringLiteral("Alle Zeilen markieren")},
        {32776, QStringLiteral("Die Markierung von allen Zeilen entfernen")},
        {32778, QStringLiteral("Markierung umdrehen")},
        {32779, QStringLiteral("Alle markierten Zeilen entfernen")},
        {32782, QStringLiteral("Markierte Datei im Dateimanager anzeigen")},
        {32852, QStringLiteral("Zelleninhalt unter dem Mauszeiger zur Zwischenablage kopieren")},
        {32855, QStringLiteral("Nur markierte Zeilen anzeigen")},
        {32856, QStringLiteral("Alle wieder anzeigen")},
        {827, QStringLiteral("Die Befehle der Liste als Menü anzeigen\nMenü")},
        {379, QStringLiteral("Alle zu verwendenden Dateitypen auswählen.Eine Projektdatei oder genau eine Mediendatei kann immer mit Drag and Drop gezogen werden.\nAlle Dateitypen auswählen")},
        {314, QStringLiteral("Alle Dateitypen abwählen. Es können dann keine Dateien mit Drag and Drop in die Liste gezogen werden. Ausnahme: Es wird eine Projektdatei oder es wird genau eine Datei gezogen.\nAlle Dateitypen abwählen")},
        {809, QStringLiteral("Datentypen anlegen, entfernen oder in der Position verschieben.\nDatentypen verwalten")},
        {355, QStringLiteral("Von allen markierten Zeilen die Dateieigenschaften neu einlesen\nDateieigenschaften aktualisieren")},
        {804, QStringLiteral("Für alle Zeilen prüfen, ob die Dateien vorhanden sind; fehlende Dateien werden rot angezeigt\nTest auf Existenz")},
        {817, QStringLiteral("Alle Laufwerke neu einlesen. Kann verwendet werden, wenn ein USB-Laufwerk entfernt oder hinzugefügt wurde.\nLaufwerke aktualisieren")},
        {816, QStringLiteral("Es werden von allen vorhandenen Laufwerken Informationen angezeigt.\nLaufwerke")},
        {820, QStringLiteral("Für alle markierten Listeneinträge werden Miniaturbilder erzeugt und aktualisiert.\nMiniaturbilder bilden/aktualisieren")},
        {821, QStringLiteral("Größe der zu bildenden und anzuzeigenden Miniaturbilder.Wird die Größe beim Anzeigen erhöht, so sollten eventuell, bei schlechter Qualität, die Miniaturbilder neu gebildet werden.\nGröße der Miniaturbilder")},
        {806, QStringLiteral("Beim Hinzufügen von Dateien die Dateieigenschaften sofort bilden\nDateieigenschaften bilden")},
        {819, QStringLiteral("Nach dem Öffnen eines Projektes prüfen, ob die Dateien vorhanden sind\nTest auf Existenz")},
        {822, QStringLiteral("Das Starten des Bildschirmschoners wird verhindert.\rDie Bildschirme gehen auch nicht in den Energiesparmodus.\nBildschirmschoner verhindern")},
        {823, QStringLiteral("Den Dateinamen am Anfang im Videofenster kurz anzeigen.\nDateiname anzeigen")},
        {824, QStringLiteral("Optionen für die Anzeige des Dateinamens im Videofenster.\nOptionen für Dateiname")},
        {851, QStringLiteral("Von allen markierten Listeneinträgen werden die Kameradaten (Blende, Belichtungszeit usw.) aktualisiert\nKameradaten aktualisieren")},
        {850, QStringLiteral("Von allen markierten Listeneinträgen werden die Geodaten (geografische Breite und Höhe usw.) aktualisiert\nGeodaten aktualisieren")},
        {833, QStringLiteral("Von dem markierten Listeneintrag die Geodaten in einer Karte anzeigen. Eine Internetverbindung ist hierfür notwendig.\nGeodaten in einer Karte anzeigen")},
        {857, QStringLiteral("Von allen markierten Listeneinträgen werden die Geodaten als GPX-Dateien geschrieben\nGPX-Dateien schreiben")},
        {814, QStringLiteral("Nach einer neuen Version des Programms suchen\nSoftwareupdate")},
        {815, QStringLiteral("Die Seite mit der Software für den integrierten VLC Player öffnen\nSoftware für integrierten VLCPlayer")},
        {200, QStringLiteral("Eines der Designs auswählen\nVisuellen Stil ändern")},
        {377, QStringLiteral("Liste wird aktualisiert ...")},
        {402, QStringLiteral("Allgemein")},
        {403, QStringLiteral("Optionen")},
        {428, QStringLiteral("Seite 3")},
        {415, QStringLiteral("nicht vorhanden")},
        {416, QStringLiteral("Soll in allen markierten Zeilen (Anzahl = %1)\nim Bereich \"%2\"\nalle vorhandenen Texte \"%3\"\ndurch die neuen Texte \"%4\" ersetzt werden ?\n")},
        {417, QStringLiteral("Es wurde nichts ersetzt !")},
        {418, QStringLiteral("Es wurden Zeilen geändert (Anzahl = %1).")},
        {421, QStringLiteral("Alle Einträge des Feldes %1")},
        {422, QStringLiteral("Kein Dateiname angegeben")},
        {423, QStringLiteral("Fehler beim Bilden der Schnappschussdatei.")},
        {429, QStringLiteral("Es wird nur der eine ausgewählte Listeneintrag abgespielt")},
        {430, QStringLiteral("Alle ausgewählten Listeneinträge werden nacheinander abgespielt")},
        {424, QStringLiteral("Sollen auch Datum und Uhrzeit in der Liste mit den Werten aus den Dateieigenschaften aktualisiert werden ?")},
        {825, QStringLiteral("Keine Zelle unter dem Mauszeiger zum Kopieren")},
        {826, QStringLiteral("Fehler beim Kopieren in die Zwischenablage")},
    };
    // An unknown number gives an empty text, not an error, so a mistyped one shows up just as a
    // missing text.
    return texts.value(id);
}

// Tries the table of labels first, then the title part of text. So 57601 gives "Öff&nen..." and
// not "Öffnen (Strg+O)", 810 has no label of its own and gives "Einfügen", and 32777 has no break
// and gives its whole text "Alle Zeilen markieren". An unknown number gives an empty text.
QString StringTable::label(int id)
{
    // Holds the numbers whose label differs from the title in text; a row here hides that title.
    // The & stands before the letter that Qt takes as the shortcut in menus and buttons, so a
    // label used as plain text elsewhere would show the character itself.
    static const QHash<int, QString> labels{
        {57600, QStringLiteral("&Neu")},
        {57601, QStringLiteral("Öff&nen...")},
        {57603, QStringLiteral("&Speichern")},
        {57604, QStringLiteral("Speichern &unter...")},
        {57602, QStringLiteral("&Schließen")},
        {57665, QStringLiteral("&Beenden")},
        {57664, QStringLiteral("&Info über Zelkora...")},
        {57608, QStringLiteral("Schnelldruc&k")},
        {57609, QStringLiteral("&Seitenansicht")},
        {57606, QStringLiteral("Dr&uckeinrichtung")},
        {809, QStringLiteral("Verwaltung")},
        {828, QStringLiteral("Export")},
        {829, QStringLiteral("Export als CSV-Datei")},
        {379, QStringLiteral("Alle  auswählen")},
        {314, QStringLiteral("Nichts auswählen")},
    };
    // The iterator tells a number without a row from one with a row, so text is searched only when
    // needed.
    const auto it = labels.constFind(id);
    if (it != labels.constEnd())
        return *it;
    const QString t = text(id);
    const qsizetype nl = t.indexOf(QLatin1Char('\n'));
    // Skips the break itself, and without a break takes the whole text. The first break counts:
    // 416, a question of several lines, would lose its first line here and must be fetched through
    // text.
    return nl < 0 ? t : t.mid(nl + 1);
}

// The counterpart of label for the part before the break. It does not look at the table of labels,
// so 809 gives "Datentypen anlegen, entfernen oder in der Position verschieben." here, while label
// gives "Verwaltung".
QString StringTable::description(int id)
{
    const QString t = text(id);
    const qsizetype nl = t.indexOf(QLatin1Char('\n'));
    // Without a break the whole text is the description, and label returns the same, as for 32778,
    // "Markierung umdrehen".
    return nl < 0 ? t : t.left(nl);
}

} // namespace zelkora
