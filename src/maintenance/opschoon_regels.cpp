/*
 * Finds the history rows of settled invoices and removes them with a log. selecteer collects the
 * open items, adds up the history per invoice and returns the rows with their log lines ready
 * made. verwijder takes that Selectie, writes the complete log to a temporary file, deletes the
 * rows by key and then swaps the file in. Both must get the same OpschoonKant, which supplies the
 * table and field names for one side.
 */
#include "maintenance/opschoon_regels.h"

#include "maintenance/logregel.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace rix::maintenance
{

using rix::sys::Money;

const OpschoonKant& OpschoonKant::debiteuren()
{
    // Filled by position, in the order in which the struct declares its members. All are texts, so
    // the compiler does not notice a swap: a member moved there must move here and in
    // crediteuren() too.
    static const OpschoonKant k{"DebHist",   "Debop",   "HdDebnr",  "HdFaktnr", "HdVolgNr",
                                "HdFaktdat", "DmDebnr", "DmFaktnr", "HdBedr",   "CleanerDeb.txt"};
    return k;
}

const OpschoonKant& OpschoonKant::crediteuren()
{
    static const OpschoonKant k{"CredHist",  "Credop",   "HcCrednr", "HcFaktnr", "HcVolgNr",
                                "HcFaktdat", "CmCrednr", "CmFaktnr", "HcBedr",   "CleanerCred.txt"};
    return k;
}

JaarGrens jaarUit(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // The defaults mean valid and without a last year.
    if (t.isEmpty())
        return {};
    // Both tests are needed: "20.5" has four characters but is no year, "201" has digits only but
    // is too short.
    if (t.size() != 4 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return {false, std::nullopt};
    return {true, t.toInt()};
}

namespace opschoontekst
{

QString aanvullenVraag(const QString& log)
{
    return QStringLiteral("Het bestand %1 bestaat reeks.\rWilt u de nieuwe gegevens wegschrijven "
                          "aan het einde van `t bestand?")
        .arg(log);
}

QString bestaatNiet(const QString& map)
{
    return map + QStringLiteral("Cleaner.txt bestaat niet");
}

QString nietOpenen(const QString& map, const QString& log)
{
    return QStringLiteral("Kan ") + map + log + QStringLiteral(" niet met notepad openen!");
}

} // namespace opschoontekst

namespace
{

using Factuur = QPair<int, int>;

} // namespace

Selectie selecteer(rix::db::Database& db, const OpschoonKant& kant, std::optional<int> jaar,
                   const std::function<void(int, int)>& voortgang)
{
    // Read once into memory, so that the loop below can test each history row without a query of
    // its own.
    QSet<Factuur> open;
    {
        rix::db::Statement s(db,
                             QStringLiteral("SELECT %1, %2 FROM %3")
                                 .arg(kant.opRelatie, kant.opFaktnr, kant.openPosten),
                             kant.openPosten);
        for (s.exec(); s.next();)
            open.insert({s.value(0).toInt(), s.value(1).toInt()});
    }
    rix::db::Table h(&db, kant.historie);
    if (jaar) {
        // Later rows are left out of the sum as well. With 2005, a row of 100,00 from 2005 and one
        // of -100,00 from 2006 leave 100,00, so the invoice stays.
        h.SetFilter(rix::db::F(kant.datum) <= QDate(*jaar, 12, 31));
        h.SetFiltered(true);
    }
    h.Open();
    Selectie uit;
    uit.kop = TableFieldNamesLine(h);
    const int totaal = h.RecordCount();
    QHash<Factuur, Money> som;
    QList<QPair<Factuur, OpTeSchonen>> rijen;
    int gedaan = 0;
    rix::db::Field* rel = h.FieldByName(kant.relatie);
    rix::db::Field* fakt = h.FieldByName(kant.faktnr);
    rix::db::Field* volg = h.FieldByName(kant.volgnr);
    rix::db::Field* bedrag = h.FieldByName(kant.bedrag);
    for (h.First(); !h.Eof(); h.Next()) {
        const Factuur f{rel->AsInteger(), fakt->AsInteger()};
        // Counted before the skip below, so that the rows of open invoices move the bar too.
        if (voortgang)
            voortgang(++gedaan, totaal);
        if (open.contains(f))
            continue;
        som[f] += bedrag->AsCurrency();
        // Whether the row goes is known only after the last one, but its log line must be made
        // now, while the record is current.
        rijen.append({f, OpTeSchonen{f.first, f.second, volg->AsInteger(), RecordValuesLine(h)}});
    }
    // All rows of an invoice go or none: 121,00, -100,00 and -21,00 make zero and leave together,
    // while 121,00 and -120,99 leave 0,01 and stay.
    for (const auto& [f, rij] : rijen)
        if (som.value(f) == Money())
            uit.rijen << rij;
    return uit;
}

void verwijder(rix::db::Database& db, const OpschoonKant& kant, const Selectie& selectie,
               const QString& logPad, bool aanvullen,
               const std::function<void(int, int)>& voortgang)
{
    QByteArray inhoud;
    QStringList regels;
    QFile oud(logPad);
    if (aanvullen && oud.exists()) {
        if (!oud.open(QIODevice::ReadOnly))
            throw rix::db::DatabaseError(
                QStringLiteral("Kan %1 niet lezen: %2").arg(logPad, oud.errorString()));
        inhoud = oud.readAll();
        oud.close();
        // Keeps the first new row off the last old line when that has no line break.
        if (!inhoud.isEmpty() && !inhoud.endsWith('\n'))
            inhoud += "\r\n";
    } else {
        regels << selectie.kop;
    }
    for (const OpTeSchonen& r : selectie.rijen)
        regels << r.regel;
    inhoud += logBytes(regels);

    // the log beside the old one first: a row is never gone without its line
    const QString nieuw = logPad + QStringLiteral(".nieuw");
    QFile uit(nieuw);
    if (!uit.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        uit.write(inhoud) != inhoud.size() || !uit.flush()) {
        // Read before close(), which resets the error text.
        const QString reden = uit.errorString();
        uit.close();
        QFile::remove(nieuw);
        throw rix::db::DatabaseError(QStringLiteral("Kan %1 niet schrijven: %2").arg(nieuw, reden));
    }
    uit.close();
    try {
        // An exception, also one from voortgang, leaves this block before the Commit; t is gone by
        // the time the handler removes the temporary log.
        rix::db::Transaction t(db);
        rix::db::Statement weg(db,
                               QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                                   .arg(kant.historie, kant.relatie, kant.faktnr, kant.volgnr),
                               kant.historie);
        int gedaan = 0;
        for (const OpTeSchonen& r : selectie.rijen) {
            weg.exec({r.relatie, r.faktnr, r.volgnr});
            if (voortgang)
                voortgang(++gedaan, int(selectie.rijen.size()));
        }
        t.Commit();
    } catch (...) {
        QFile::remove(nieuw);
        throw;
    }
    // QFile::rename does not replace an existing file, so the old log goes first. When appending,
    // its content is already in the new one. The rows are gone by now, so a failed rename leaves
    // the new log where it is.
    QFile::remove(logPad);
    if (!QFile::rename(nieuw, logPad))
        throw rix::db::DatabaseError(
            QStringLiteral("De rijen zijn verwijderd, maar %1 kon niet vervangen worden; het "
                           "nieuwe log staat in %2.")
                .arg(logPad, nieuw));
}

} // namespace rix::maintenance
