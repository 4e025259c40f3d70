#pragma once
// History cleaning: settled invoices (no open item left, history adding up to exactly zero,
// optionally dated up to a year) leave the debtor or creditor history, each removed row
// written to CleanerDeb.txt / CleanerCred.txt first.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::maintenance
{

struct OpschoonKant {
    QString historie, openPosten;           // "DebHist", "Debop"
    QString relatie, faktnr, volgnr, datum; // history fields: "HdDebnr", ...
    QString opRelatie, opFaktnr;            // open-item fields: "DmDebnr", "DmFaktnr"
    QString bedrag;                         // "HdBedr"
    QString log;                            // "CleanerDeb.txt"
    static const OpschoonKant& debiteuren();
    static const OpschoonKant& crediteuren();
};

// The year box: empty is every year, four digits a last year; anything else is refused.
struct JaarGrens {
    bool geldig = true;
    std::optional<int> jaar;
};
JaarGrens jaarUit(const QString& tekst);

namespace opschoontekst
{
inline const QString BackupVraag =
    QStringLiteral("Voordat u dit programma uitvoert, moet u een backup maken\rWilt u nu een "
                   "backup maken?");
inline const QString NietActief =
    QStringLiteral("Tabel bestanden zijn non-actief!\rSluit programma af en probeer opnieuw.");
QString aanvullenVraag(const QString& log);
inline const QString JaarOngeldig =
    QStringLiteral("Vul bij Boekjaar t / m een jaar van vier cijfers in (vb. 2005), of laat het "
                   "vak leeg voor alle jaren.");
// folder ends in a separator
QString bestaatNiet(const QString& map);
QString nietOpenen(const QString& map, const QString& log);
} // namespace opschoontekst

// A history row to remove: its key and its log line.
struct OpTeSchonen {
    int relatie = 0, faktnr = 0, volgnr = 0;
    QString regel;
};

struct Selectie {
    QString kop; // the field-name line
    QList<OpTeSchonen> rijen;
};

// The rows to remove, in key order: rows of an invoice with no open item whose shown rows
// (dated up to 31-12 of the year, when given) add up to exactly zero as money.
Selectie selecteer(rix::db::Database& db, const OpschoonKant& kant, std::optional<int> jaar,
                   const std::function<void(int gedaan, int totaal)>& voortgang = {});

// Removes the rows in one transaction. The log (new with its field-name line, or appended to)
// is written beside the old one and takes its place after the commit; a failure leaves rows
// and log as they were and raises.
void verwijder(rix::db::Database& db, const OpschoonKant& kant, const Selectie& selectie,
               const QString& logPad, bool aanvullen,
               const std::function<void(int gedaan, int totaal)>& voortgang = {});

} // namespace rix::maintenance
