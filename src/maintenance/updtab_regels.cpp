/*
 * Brings the template database and a list of company databases to the table definitions of an
 * SQLite package. leesUpdatePakket loads definitions and rows into memory, and
 * TabelUpdate::voerUit drives the rest: toetsPakket filters the tables, werkSjabloonBij replaces
 * them in the template, and werkBedrijfBij compares and changes one company after another. The
 * order matters: a template that fails stops the run before a company is touched, while a company
 * that fails is rolled back and the next still gets its turn. Result lines collect in regels_;
 * mislukt_, once set, stays set until the next run.
 */
#include "maintenance/updtab_regels.h"

#include "data/bedrijfsgebruik.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/sqlitefile.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <algorithm>

namespace rix::maintenance
{

using rix::db::Database;
using rix::db::FieldDef;
using rix::db::IndexDef;
using rix::db::TableDef;

QStringList UpdatePakket::namen() const
{
    QStringList out;
    for (const TableDef& def : tabellen)
        out << def.name;
    return out;
}

void schrijfUpdatePakket(const QString& pad, const QList<TableDef>& defs,
                         const QMap<QString, QList<QVariantMap>>& rijen)
{
    // Removed first, so no table of an earlier package stays in the file beside the new ones.
    QFile::remove(pad);
    rix::db::SqliteFile pakket(pad, true);
    for (const TableDef& def : defs)
        pakket.WriteTable(def, rijen.value(def.name));
}

UpdatePakket leesUpdatePakket(const QString& pad)
{
    // the engine's texts are English and technical: the reason in the program's words
    const QString bestandsnaam = QDir::toNativeSeparators(pad);
    // Tested before opening, so a missing file gets its own text instead of the one for a damaged
    // file.
    if (!QFileInfo(pad).isFile())
        throw rix::db::DatabaseError(bestandsnaam + QStringLiteral(" ontbreekt"));
    try {
        rix::db::SqliteFile bestand(pad);
        UpdatePakket pakket;
        for (const QString& naam : bestand.TableNames()) {
            pakket.tabellen << bestand.TableStructure(naam);
            pakket.rijen.insert(naam, bestand.Rows(naam));
        }
        return pakket;
    } catch (const rix::db::DatabaseError&) {
        throw rix::db::DatabaseError(bestandsnaam +
                                     QStringLiteral(" is geen database van RIX of is beschadigd"));
    }
}

namespace
{

// A name from a package as a line shows it: quoted, one line, not endless.
QString toonNaam(const QString& naam)
{
    constexpr qsizetype Max = 60;
    QString t;
    // A line break or other control character becomes a question mark, so a name cannot split a
    // result line. A name of 70 characters ends up as its first 60 plus three dots, between
    // quotes.
    for (const QChar c : naam)
        t += c.isPrint() ? c : u'?';
    if (t.size() > Max)
        t = t.left(Max) + QStringLiteral("...");
    return u'"' + t + u'"';
}

} // namespace

PakketToets toetsPakket(const UpdatePakket& pakket)
{
    PakketToets uit;
    for (const TableDef& def : pakket.tabellen) {
        // only what this program defines may be planted in every company
        const TableDef* bekend = rix::db::Catalogue::find(def.name);
        // The null test must come first, as the other two read bekend. A name the catalogue lacks,
        // a work table and a table outside the companies all get the same line.
        if (!bekend || bekend->workTable || !bekend->perCompany) {
            uit.geweigerd << updatetekst::onbekend(def.name);
            continue;
        }
        QStringList missend;
        // Extra fields in the package are accepted, lost ones are not: with A, B and C in the
        // catalogue, a definition with A, C and D is refused for B.
        for (const FieldDef& f : bekend->fields)
            if (!def.field(f.name))
                missend << f.name;
        if (!missend.isEmpty()) {
            uit.geweigerd << updatetekst::veldenOntbreken(def.name, missend);
            continue;
        }
        TableDef aanvaard = def;
        // From here on the catalogue's spelling is the table's name in the databases and the key
        // of its rows; finding the rows in the original package still takes def.name.
        aanvaard.name = bekend->name;
        uit.pakket.tabellen << aanvaard;
        uit.pakket.rijen.insert(aanvaard.name, pakket.rijen.value(def.name));
    }
    return uit;
}

bool heeftUpdatePakket(const QString& map)
{
    const QString pad = QDir(map).filePath(QLatin1String(UpdatePakketNaam));
    if (!QFileInfo(pad).isFile())
        return false;
    try {
        // Opened and not just found: a damaged file counts as no package, without an exception,
        // and so does one without tables.
        rix::db::SqliteFile bestand(pad);
        return !bestand.TableNames().isEmpty();
    } catch (const rix::db::DatabaseError&) {
        return false;
    }
}

namespace
{

bool zelfdeNamen(const QStringList& a, const QStringList& b, Qt::CaseSensitivity cs)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], cs) != 0)
            return false;
    return true;
}

// A key field can hold no empty value on either engine, whatever its flag says.
bool verplicht(const TableDef& def, const FieldDef& f)
{
    return f.required || def.primaryKey.contains(f.name, Qt::CaseInsensitive);
}

} // namespace

bool StructureDiffers(const TableDef& oud, const TableDef& nieuw)
{
    // 1: the primary key's size, and each of its fields present in the old table
    if (oud.primaryKey.size() != nieuw.primaryKey.size())
        return true;
    // Looks among all fields of the old table, not just its key; the key's own fields and their
    // order are compared in step 2. An old key (A, B) against a new (B, A) passes here and fails
    // there.
    for (const QString& k : nieuw.primaryKey)
        if (!oud.field(k))
            return true;
    // 2: the first index is the primary key; its fields compared without case
    if ((!oud.primaryKey.isEmpty() || !oud.indexes.isEmpty()) &&
        !zelfdeNamen(oud.primaryKey, nieuw.primaryKey, Qt::CaseInsensitive))
        return true;
    // 3: the named indexes: names, exact field lists and their options
    if (oud.indexes.size() != nieuw.indexes.size())
        return true;
    for (const IndexDef& ix : oud.indexes) {
        const IndexDef* n = nieuw.index(ix.name);
        if (!n || !zelfdeNamen(ix.fields, n->fields, Qt::CaseSensitive) || ix.unique != n->unique ||
            ix.caseInsensitive != n->caseInsensitive || ix.descending != n->descending)
            return true;
    }
    // 4: the fields
    if (oud.fields.size() != nieuw.fields.size())
        return true;
    // A renamed field keeps the counts equal and is caught here by its new name. Both loops look
    // fields up by name, so a different order alone is no difference.
    for (const FieldDef& f : nieuw.fields)
        if (!oud.field(f.name))
            return true;
    for (const FieldDef& f : oud.fields) {
        const FieldDef* n = nieuw.field(f.name);
        // A key field without the required flag equals the same field with it, so a difference in
        // the flag alone causes no rebuild there.
        if (!n || n->type != f.type || verplicht(oud, f) != verplicht(nieuw, *n))
            return true;
        if (f.type == rix::db::FieldType::Text && f.size != n->size)
            return true;
    }
    return false;
}

TableDef leesStructuur(Database& db, const TableDef& nieuw)
{
    TableDef oud = db.TableStructure(nieuw.name);
    if (!rix::db::Backend::onServer())
        return oud;
    // StructureDiffers compares index fields with case: "nummer" from a server against "Nummer" in
    // the package would count as a difference and rebuild the table on each run. A name that nieuw
    // does not have stays as read and still counts as a real difference.
    const auto spelling = [&nieuw](QString& naam) {
        if (const FieldDef* f = nieuw.field(naam))
            naam = f->name;
    };
    for (FieldDef& f : oud.fields)
        spelling(f.name);
    for (QString& k : oud.primaryKey)
        spelling(k);
    for (IndexDef& ix : oud.indexes) {
        for (QString& f : ix.fields)
            spelling(f);
        if (const IndexDef* n = nieuw.index(ix.name))
            ix.name = n->name;
    }
    return oud;
}

namespace updatetekst
{

QStringList start(int bedrijf)
{
    return {QStringLiteral("Start met update van bedrijfnummer %1").arg(bedrijf), QString(75, u'*'),
            QString(75, u' ')};
}

QStringList einde(int bedrijf)
{
    return {QString(44, u' '), QStringLiteral("Einde update van bedrijf %1").arg(bedrijf),
            QString(50, u'=')};
}

QString nietNodig(const QString& tabel, int bedrijf)
{
    return QStringLiteral("Update %1 is niet nodig! (bedrijf %2)").arg(tabel).arg(bedrijf);
}

QString succesvol(const QString& tabel, int bedrijf)
{
    return QStringLiteral("Update van tabel %1 met bedrijfnummer %2 is succesvol!")
        .arg(tabel)
        .arg(bedrijf);
}

QString mislukt(const QString& tabel, int bedrijf)
{
    return QStringLiteral("Update %1 met bedrijfnummer %2 is mislukt !!!").arg(tabel).arg(bedrijf);
}

QString foutmelding(const QString& melding)
{
    return QStringLiteral("Foutmelding: ") + melding;
}

QString nieuweTabel(const QString& tabel, int bedrijf)
{
    return QStringLiteral("Nieuwe tabel: %1 is toegevoegd aan bedrijf %2").arg(tabel).arg(bedrijf);
}

QString teruggedraaid(int bedrijf)
{
    return QStringLiteral("Alle wijzigingen van bedrijf %1 zijn teruggedraaid.").arg(bedrijf);
}

QString inGebruik(int bedrijf)
{
    return QStringLiteral("Bedrijf %1 is in gebruik en is niet bijgewerkt.").arg(bedrijf);
}

QString sjabloonMislukt(const QString& tabel)
{
    return QStringLiteral("Update %1 van de sjabloonadministratie (Default) is mislukt !!! "
                          "Er is geen bedrijf bijgewerkt.")
        .arg(tabel);
}

QString onbekend(const QString& tabel)
{
    return QStringLiteral("Tabel %1 is geen tabel van RIX en wordt niet bijgewerkt.")
        .arg(toonNaam(tabel));
}

QString veldenOntbreken(const QString& tabel, const QStringList& velden)
{
    // The two-argument arg() fills both places in one pass, so a %2 inside a package's table name
    // is not replaced.
    return QStringLiteral("Tabel %1 mist de velden %2 en wordt niet bijgewerkt.")
        .arg(toonNaam(tabel), velden.join(QStringLiteral(", ")));
}

} // namespace updatetekst

namespace
{

QString melding(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const rix::db::DatabaseError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// The package's rows into a table just made (values as a field takes them).
void schrijfRijen(Database& db, const TableDef& def, const QList<QVariantMap>& rijen)
{
    if (rijen.isEmpty())
        return;
    QStringList kolommen, tekens;
    // Columns, marks and, below, the values all follow def.fields, so they stay in step: two
    // fields give (?,?) and two values. A field the row lacks goes to toStorage as an invalid
    // QVariant, and a row value without a field is left out.
    for (const FieldDef& f : def.fields) {
        kolommen << Database::quoteName(f.name);
        tekens << QStringLiteral("?");
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Database::quoteName(def.name), kolommen.join(u','), tekens.join(u','));
    for (const QVariantMap& rij : rijen) {
        QVariantList waarden;
        for (const FieldDef& f : def.fields)
            waarden << rix::db::Field::toStorage(f, rij.value(f.name));
        db.Execute(sql, waarden);
    }
}

void maakTabel(Database& db, const TableDef& def, const QList<QVariantMap>& rijen)
{
    TableDef zonder = def;
    // Cleared on the copy, so that the package's rows, written next, are the ones the new table
    // gets.
    zonder.templateRows.clear();
    db.CreateTable(zonder);
    schrijfRijen(db, def, rijen);
}

} // namespace

void werkSjabloonBij(Database& sjabloon, const UpdatePakket& pakket, QString* tabel)
{
    rix::db::Transaction t(sjabloon);
    for (const TableDef& def : pakket.tabellen) {
        // Set before the table is touched: when an error leaves this function, the caller still
        // knows which table failed.
        if (tabel)
            *tabel = def.name;
        // Dropped without comparing: the template's rows must be replaced too, even when the
        // structure is equal.
        if (sjabloon.TableExists(def.name))
            sjabloon.DropTable(def.name);
        maakTabel(sjabloon, def, pakket.rijen.value(def.name));
    }
    // When an error keeps this line from being reached, t undoes the drops as well and the
    // template stays as it was.
    t.Commit();
}

BedrijfsUitkomst werkBedrijfBij(Database& db, int bedrijf, const UpdatePakket& pakket,
                                const std::function<void(const QString&)>& naTabel)
{
    namespace tekst = updatetekst;
    BedrijfsUitkomst uit;
    uit.regels = tekst::start(bedrijf);
    // Kept apart until Commit succeeds: after a rollback, lines that report success would be
    // false, so the catch leaves them out.
    QStringList tabelRegels;
    QString huidig;
    try {
        rix::db::Transaction t(db);
        for (const TableDef& def : pakket.tabellen) {
            huidig = def.name;
            if (!db.TableExists(def.name)) {
                maakTabel(db, def, pakket.rijen.value(def.name));
                tabelRegels << tekst::nieuweTabel(def.name, bedrijf);
            } else if (StructureDiffers(leesStructuur(db, def), def)) {
                db.RebuildTable(def);
                tabelRegels << tekst::succesvol(def.name, bedrijf);
            } else {
                tabelRegels << tekst::nietNodig(def.name, bedrijf);
            }
            // Inside the try and the transaction, so an exception from naTabel rolls the company
            // back like a failed table.
            if (naTabel)
                naTabel(def.name);
        }
        // An error here is reported under the last table, as huidig still names it.
        t.Commit();
        uit.regels += tabelRegels;
    } catch (const std::exception& e) {
        uit.mislukt = true;
        uit.regels << tekst::mislukt(huidig, bedrijf) << tekst::foutmelding(melding(e))
                   << tekst::teruggedraaid(bedrijf);
    }
    uit.regels += tekst::einde(bedrijf);
    return uit;
}

TabelUpdate::TabelUpdate(UpdatePakket pakket, QString dataMap)
    : pakket_(std::move(pakket)), data_(std::move(dataMap))
{
}

void TabelUpdate::voegToe(const QStringList& regels)
{
    regels_ += regels;
    if (onRegels)
        onRegels(regels);
}

namespace
{
constexpr int ClaimPogingen = 5;
}

void TabelUpdate::voerUit(const QList<int>& bedrijven)
{
    namespace tekst = updatetekst;
    regels_.clear();
    mislukt_ = false;
    const PakketToets toets = toetsPakket(pakket_);
    // A refused table does not stop the run: the accepted ones go on, but the result ends as
    // failed.
    if (!toets.geweigerd.isEmpty()) {
        voegToe(toets.geweigerd);
        mislukt_ = true;
    }
    if (toets.pakket.tabellen.isEmpty()) {
        voegToe({tekst::LeegPakket});
        mislukt_ = true;
        return;
    }
    const UpdatePakket& pakket = toets.pakket;
    {
        // the template first: a company made later must get the new definitions too
        Database sjabloon;
        sjabloon.SetPath(QDir(data_).filePath(QStringLiteral("Default")));
        QString tabel;
        try {
            sjabloon.Open();
            werkSjabloonBij(sjabloon, pakket, &tabel);
        } catch (const std::exception& e) {
            voegToe({tekst::sjabloonMislukt(tabel), tekst::foutmelding(melding(e))});
            mislukt_ = true;
            return;
        }
        sjabloon.Close(); // a server copies new companies from it only while nobody has it open
    }
    const std::unique_ptr<rix::data::CompanyUse> gebruik = rix::data::makeCompanyUse(data_);
    for (const int n : bedrijven) {
        // a program that is just closing the company lets go of it a moment later
        auto claim = std::make_unique<rix::data::ExclusiveClaim>(*gebruik, n);
        // One try before the loop and up to five in it, each after 200 ms: a company in use costs
        // about a second before it is skipped. The old claim is dropped first, so it cannot stand
        // in the way of the new one.
        for (int poging = 0; !claim->held() && poging < ClaimPogingen; ++poging) {
            claim.reset();
            QThread::msleep(200);
            claim = std::make_unique<rix::data::ExclusiveClaim>(*gebruik, n);
        }
        if (!claim->held()) {
            voegToe(tekst::start(n) + QStringList{tekst::inGebruik(n)} + tekst::einde(n));
            mislukt_ = true;
            continue;
        }
        // Declared after claim and so destroyed before it: on each way out of this pass the
        // database goes away while the claim is still held.
        Database db;
        db.SetPath(QDir(data_).filePath(QString::number(n)));
        db.SetMustExist(true);
        try {
            db.Open();
        } catch (const std::exception& e) {
            voegToe(tekst::start(n) + QStringList{tekst::foutmelding(melding(e))} +
                    tekst::einde(n));
            mislukt_ = true;
            continue;
        }
        const BedrijfsUitkomst uit = werkBedrijfBij(db, n, pakket, [this, n](const QString& tabel) {
            if (naTabel)
                naTabel(n, tabel);
        });
        // Closed before the lines go out, since onRegels may run an event loop.
        db.Close();
        voegToe(uit.regels);
        mislukt_ = mislukt_ || uit.mislukt;
    }
}

bool schrijfUpdateLog(const QString& pad, const QStringList& regels, QString* fout)
{
    // QSaveFile writes to a temporary file and replaces pad in commit(), so a failed write leaves
    // an existing log as it was. No lines give an empty file; "a" and "b" give 6 bytes, each with
    // its own CR LF.
    QSaveFile f(pad);
    QByteArray tekst;
    for (const QString& r : regels)
        tekst += r.toUtf8() + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size() || !f.commit()) {
        if (fout)
            *fout = QStringLiteral("Kan %1 niet schrijven: %2").arg(pad, f.errorString());
        return false;
    }
    return true;
}

QList<int> alleBedrijven(Database& bedrijven)
{
    QList<int> out;
    rix::db::Table t(&bedrijven, QStringLiteral("bdrksn"));
    t.SetIndexFieldNames(QStringLiteral("Nummer"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(QStringLiteral("Nummer"))->AsInteger();
    return out;
}

} // namespace rix::maintenance
