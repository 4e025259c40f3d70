#pragma once
// Address export for mail merge: the range test, the selection list and the SELECTIE.TXT
// writer shared by the debtor and the creditor window.
#include "masterdata/onddeb_regels.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace rix::masterdata
{

enum class SelectieOp { Nummer, Postcode, Zoekveld1, Zoekveld2 };

// The items of "Selectie op", in order.
QStringList selectieOpItems();

// What choosing an option puts in the window.
struct SelectieOptie {
    QString omschrijving;
    QString van;
    QString tot;
    bool hoofdletters = false; // the two edits force upper case
};
SelectieOptie selectieOptie(Relatiesoort soort, SelectieOp op);

// The fields of one relation that the range test reads.
struct ExportRelatie {
    int nummer = 0;
    QString postkode;
    QString zoekveld1;
    QString zoekveld2;
    QString aktief; // AanvDebp.Aktief of a debtor; empty without a row
};

class Selectiebereik
{
public:
    // Under "Nummer" both texts must be whole numbers (rix::db::ConversionError otherwise).
    Selectiebereik(Relatiesoort soort, SelectieOp op, const QString& van, const QString& tot);
    bool past(const ExportRelatie& r) const;

private:
    Relatiesoort soort_;
    SelectieOp op_;
    QString van_;
    QString tot_;
    qint64 vanNummer_ = 0;
    qint64 totNummer_ = 0;
};

// Relation numbers, each once, sorted as text (10 before 9).
class Selectielijst
{
public:
    bool voegToe(const QString& nummer); // false when it was there already
    bool haalWeg(const QString& nummer); // false when it was not there
    bool bevat(const QString& nummer) const;
    // Many at once, in any order (the list stays sorted without a move per number).
    void voegToe(QStringList nummers);
    void haalWeg(QStringList nummers);
    int aantal() const { return int(nummers_.size()); }
    const QStringList& nummers() const { return nummers_; }
    QString aantalTekst() const; // "3 geselecteerd"
    void leeg() { nummers_.clear(); }

private:
    QStringList nummers_;
};

// "Selectie erbij" (erbij true) or "Selectie eraf" over every relation in number order.
// voortgang(gedaan, totaal) follows each relation.
using Voortgang = std::function<void(int gedaan, int totaal)>;
void pasSelectieToe(rix::db::Database& db, Relatiesoort soort, const Selectiebereik& bereik,
                    Selectielijst& lijst, bool erbij, const Voortgang& voortgang = {});

// "Exporteren" is possible with a selection and a letter.
bool exporterenMogelijk(const Selectielijst& lijst, const QString& brief);

// <base>/EXPORT/SELECTIE.TXT
QString selectieBestand();

enum class ExportResultaat { Geschreven, InGebruik };

// Writes the header and one line per selected relation that still exists (debtors: and is
// not inactive), CR LF, in Windows-1252. The folder is created when missing.
ExportResultaat schrijfSelectie(rix::db::Database& db, Relatiesoort soort,
                                const Selectielijst& lijst, const QString& pad);

// One value as it goes into the file.
QString exportWaarde(Relatiesoort soort, const QString& waarde);

QString inGebruikMelding();
QString briefNietGeopendMelding(const QString& brief);

} // namespace rix::masterdata
