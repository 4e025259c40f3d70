#pragma once
// The list of VAT accounts as the maintenance form edits it: every change is kept in a change
// set until "Opslaan" writes it in one short transaction, so typing holds no lock on the
// company database; "Annuleren" drops it.
#include <QObject>
#include <QString>

namespace rix::db
{
class Database;
class Table;
} // namespace rix::db

namespace rix::reports
{

class BtwAnalyseLijst : public QObject
{
    Q_OBJECT
public:
    BtwAnalyseLijst(rix::db::Database* db, QObject* parent = nullptr);

    rix::db::Table* Tabel() const { return tabel_; }
    // Whether the rows may be changed ("&Nieuw" or "&Wijzigen" was chosen).
    bool Bewerken() const { return bewerken_; }

    void Nieuw();    // an empty row at the end
    void Wijzigen(); // the current row into edit
    // The search's choice into the current row, which goes into edit when it is not already.
    void ZetRekening(const QString& rekening);
    void Verwijderen(); // the current row, only while the rows may be changed

    enum class Uitkomst { Opgeslagen, Dubbel, DubbelGewijzigd };
    // Writes every change at once. A number that is already on the list writes nothing; the
    // row stays in edit to be corrected or cancelled.
    Uitkomst Opslaan();
    void Annuleren();

private:
    void Open();
    rix::db::Database* db_;
    rix::db::Table* tabel_;
    bool bewerken_ = false;
};

// "Rekeningnummer is al eens eerder toegevoegd!" and, for a changed row, "Rekeningnummer
// komt al een keer voor!".
inline const QString DubbelToegevoegdTekst =
    QStringLiteral("Rekeningnummer is al eens eerder toegevoegd!");
inline const QString DubbelGewijzigdTekst = QStringLiteral("Rekeningnummer komt al een keer voor!");

} // namespace rix::reports
