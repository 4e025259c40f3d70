#pragma once
// The rules of the reminder-language window: which code may be given texts, the save
// messages, and which buttons each state allows.
#include <QString>
#include <exception>

namespace rix::db
{
class Database;
}

namespace rix::followup
{

// The refusal on entering the language panel: empty when the typed code (trimmed) is a
// Kode of Talen.
QString TaalPanelMelding(rix::db::Database& db, const QString& taalkode);

// The description of a Talen code, empty when there is none.
QString TaalOmschrijving(rix::db::Database& db, const QString& taalkode);

// The error shown when a language row cannot be saved.
QString TaalOpslagMelding(const std::exception& fout);

struct TaalKnoppen {
    bool zoeken, navigator, verwijderen, afsluiten, nieuw, wijzigen, opslaan, annuleren;
};
// The buttons of the window: browsing, or changing/adding a row; heeftRijen: the table
// holds rows.
TaalKnoppen TaalKnopStanden(bool bewerken, bool heeftRijen);

} // namespace rix::followup
