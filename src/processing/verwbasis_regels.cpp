/*
 * Takes checked journal periods through planning, questions and one writing transaction each, and
 * supplies the writers that post ledger and history rows. verwerkPeriode plans and asks outside
 * any transaction; schrijfPeriode then writes within a snapshot and reuses the plan only if the
 * database has not changed since. The writers get their row numbers from Volgnummers, which
 * remembers the taken numbers of each key, and send lists through a Bundel. A row refused as a
 * duplicate is written alone under the next free number. Database errors during a run become a
 * VerwerkFout with text for the user, but a write conflict first leads to another attempt.
 */
#include "processing/verwbasis_regels.h"

#include "data/bedrijfsmappen.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/sys/formats.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <type_traits>

namespace rix::processing
{

using rix::db::Database;

// Table names cannot be bound as values, so they go into the SQL text and need the quoting of the
// engine.
QString tabel(const QString& naam)
{
    return Database::quoteName(Database::sqlTableName(naam));
}

bool gevuld(const QVariant& v)
{
    // A text of only spaces counts as empty. The number 0 counts as filled, because its text is
    // "0".
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

QString Journaalperiode::regeltekst() const
{
    // The code is padded to eight places and the period to two, so the columns line up: code 12
    // gets six spaces before it and period 3 gets one.
    const QString tien(10, u' ');
    return QString::asprintf("%8d", dagboekkode) + tien + QString::number(boekjaar) + tien +
           QString::asprintf("%2d", periode) + tien + dagboektype;
}

QList<Journaalperiode> nogTeVerwerken(Database& db, const JournaalTabellen& t)
{
    // The join with the bookings drops periods that have none, but gives one row for each booking
    // of the others. The GROUP BY brings those back to one line per period.
    const QString sql =
        QStringLiteral("SELECT h.Dagboekkode AS Dagboekkode, h.Boekjaar AS Boekjaar, h.Periode "
                       "AS Periode, d.Dagboektype AS Dagboektype FROM %1 h JOIN %2 b ON "
                       "b.Dagboekkode = h.Dagboekkode AND b.Boekjaar = h.Boekjaar AND b.Periode "
                       "= h.Periode JOIN %3 d ON d.Kode = h.Dagboekkode GROUP BY h.Dagboekkode, "
                       "h.Boekjaar, h.Periode, d.Dagboektype ORDER BY h.Dagboekkode, h.Boekjaar, "
                       "h.Periode")
            .arg(tabel(t.periode), tabel(t.boeking), tabel(QStringLiteral("dagbkn")));
    Opdracht q(db, sql);
    rix::db::Statement& r = q.voerUit({});
    QList<Journaalperiode> lijst;
    while (r.next())
        lijst.append(
            {r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toString()});
    return lijst;
}

bool isAfgedrukt(Database& db, const QString& periodeTabel, const Journaalperiode& p)
{
    const QVariant v = db.SelectValue(
        QStringLiteral("SELECT Afgedrukt FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                       "Periode = ?")
            .arg(tabel(periodeTabel)),
        {p.dagboekkode, p.boekjaar, p.periode});
    // A null flag reads as empty text and so counts as not printed. Case and outer spaces make no
    // difference.
    return v.toString().trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
}

QString nietAfgedruktMelding(const Journaalperiode& p)
{
    return QStringLiteral("Dagboek %1 met als boekjaar %2 en periode %3 moet nog worden afgedrukt.")
        .arg(p.dagboekkode)
        .arg(p.boekjaar)
        .arg(p.periode);
}

QString afbreekMelding(const QString& databaseMelding)
{
    return databaseMelding + QStringLiteral("\rVerwerken procedure wordt afgebroken!!");
}

QString historieMelding(const QString& databaseMelding)
{
    return databaseMelding +
           QStringLiteral("\rKan huidige record niet wegschrijven naar het historische "
                          "mutatiebestand!");
}

// ---------------------------------------------------------------- RekeningCache

RekeningCache::RekeningCache(Database& db)
    : lees_(db, QStringLiteral("SELECT VerdichtingsKode, Kostenplaats, Kostendrager, Omschrijving, "
                               "Kostenplaatsrekening, Kostendragerrekening FROM %1 WHERE "
                               "RekeningNummer = ?")
                    .arg(tabel(QStringLiteral("Grtbkrk"))))
{
}

// Each number is read once and kept as long as the cache lives, also when the account does not
// exist, so an unknown account costs one query. Changes made to an account after that are not
// seen. The reference points into a container that a next call may add to: copy what must last
// longer.
const RekeningCache::Rekening& RekeningCache::rekening(const QString& nummer)
{
    auto it = rekeningen_.find(nummer);
    if (it != rekeningen_.end())
        return *it;
    Rekening r;
    if (!nummer.isEmpty()) {
        rix::db::Statement& q = lees_.voerUit({nummer});
        if (q.next()) {
            r.bestaat = true;
            r.verdichtingsKode = q.value(0);
            r.kostenplaats = q.value(1);
            r.kostendrager = q.value(2);
            r.omschrijving = q.value(3).toString();
            r.kostenplaatsrekening = getrimd(q.value(4)).toUpper() == QLatin1String("J");
            r.kostendragerrekening = getrimd(q.value(5)).toUpper() == QLatin1String("J");
        }
        // Closes the result, so the prepared query holds no open read while the run goes on to
        // write.
        q.finish();
    }
    return *rekeningen_.insert(nummer, r);
}

int RekeningCache::AccountAnalysisCode(const Rekening& r, int soort)
{
    // Kind 2 gives its code unconditionally. Kinds 1 and 0 give theirs only when the account is
    // marked with "J" for it, otherwise 0. A value that is no number also becomes 0, as does an
    // unknown kind.
    switch (soort) {
    case 2:
        return r.verdichtingsKode.toInt();
    case 1:
        return r.kostenplaatsrekening ? r.kostenplaats.toInt() : 0;
    case 0:
        return r.kostendragerrekening ? r.kostendrager.toInt() : 0;
    }
    return 0;
}

// ---------------------------------------------------------------- Volgnummers

namespace
{

QString volgnummerSql(const QString& tabelNaam, const QStringList& velden, const QString& nummer,
                      int sleutels)
{
    // For key fields a and b, number n and two keys this gives SELECT a, b, n ... WHERE (a = ? AND
    // b = ?) OR (a = ? AND b = ?). The values are therefore bound key after key, each in the order
    // of velden.
    QStringList voorwaarde;
    for (const QString& v : velden)
        voorwaarde << v + QStringLiteral(" = ?");
    const QString een = voorwaarde.join(QLatin1String(" AND "));
    QStringList of;
    for (int i = 0; i < sleutels; ++i)
        of << (sleutels == 1 ? een : u'(' + een + u')');
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
        .arg(velden.join(QLatin1String(", ")), nummer, tabel(tabelNaam),
             of.join(QLatin1String(" OR ")));
}

} // namespace

Volgnummers::Volgnummers(Database& db, const QString& tabelNaam, const QStringList& sleutelVelden,
                         const QString& nummerVeld)
    : db_(db), tabel_(tabelNaam), velden_(sleutelVelden),
      lees_(db,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(nummerVeld, tabel(tabelNaam), sleutelVelden.join(QLatin1String(" = ? AND "))))
{
    // The number field must be last: leesVooraf counts the key fields as the size minus one and
    // takes the number field off the end.
    velden_ << nummerVeld;
}

namespace
{

// A whole number in the text QString::number gives it (no sign on 0, no leading zeros).
bool geheelGetal(QStringView t, qint64& n)
{
    const qsizetype begin = t.startsWith(u'-') ? 1 : 0;
    const qsizetype cijfers = t.size() - begin;
    // The largest qint64 has 19 digits, so up to 18 digits the loop below cannot overflow.
    if (cijfers > 18) { // beyond the loop's reach: the number must give the text back
        bool ok = false;
        n = t.toLongLong(&ok);
        return ok && QString::number(n) == t;
    }
    // "0" passes, but "007" and "-0" do not. Their number would be written back as another text,
    // and two different texts would then share one key.
    if (cijfers == 0 || (t[begin] == u'0' && (cijfers > 1 || begin)))
        return false;
    n = 0;
    for (qsizetype i = begin; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        n = n * 10 + (t[i].unicode() - u'0');
    }
    n = begin ? -n : n;
    return true;
}

// A text of the form yyyy-mm-dd as the number yyyymmdd (each text its own number).
bool datumTekst(QStringView t, qint64& n)
{
    // Only the shape is checked, not the calendar: 2024-01-05 gives 20240105, and a month 99
    // passes as well. That is enough here, since the number serves to tell keys apart and the kind
    // Datum keeps it separate from the plain number 20240105.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    n = 0;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        n = n * 10 + (t[i].unicode() - u'0');
    }
    return true;
}

} // namespace

Volgnummers::Waarde Volgnummers::waarde(const QVariantList& sleutel)
{
    // Builds the key under which numbers are remembered. The first three fields are held as a kind
    // and a number where possible, the rest as text. So the integer 12 and the text "12" give the
    // same key, which matters because a database may hand back one for the other.
    Waarde w;
    bool tekst = false; // a text field is in w.tekst already
    for (qsizetype i = 0; i < sleutel.size(); ++i) {
        const QVariant& v = sleutel[i];
        Waarde::Soort soort = Waarde::Leeg;
        qint64 getal = 0;
        QString t;
        if (v.isNull()) {
            // A marker that keeps null apart from an empty text. It counts from the fourth field
            // on; in the first three the kind Leeg already says it.
            t = QStringLiteral("\x1f-");
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            soort = Waarde::Getal;
            getal = v.toLongLong();
        } else {
            t = v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData())
                                                 : v.toString();
            soort = geheelGetal(t, getal)  ? Waarde::Getal
                    : datumTekst(t, getal) ? Waarde::Datum
                                           : Waarde::Tekst;
            if (soort == Waarde::Tekst)
                getal = 0; // what a failed reading left
        }
        if (i < 3) {
            w.soort[i] = soort;
            w.getal[i] = getal;
            if (soort != Waarde::Tekst)
                continue;
        } else if (soort == Waarde::Getal || soort == Waarde::Datum) {
            t = v.toString(); // beyond the third field every value goes as its text
        }
        // The separator keeps "ab" with "c" apart from "a" with "bc". The flag tekst, and not the
        // length of w.tekst, tells whether a text came before, so an empty first text still gets
        // its separator.
        if (tekst)
            w.tekst += u'\x1e' + t;
        else
            w.tekst = t;
        tekst = true;
    }
    return w;
}

Volgnummers::Sleutel& Volgnummers::sleutel(const QVariantList& waarden)
{
    // The table is read at the first use of a key only; from then on the entry follows just the
    // numbers handled through this object. A number that another workstation takes meanwhile shows
    // itself as a refused row, which schrijfLos of the writers deals with.
    const Waarde k = waarde(waarden);
    auto it = sleutels_.find(k);
    if (it == sleutels_.end()) {
        Sleutel nieuw;
        rix::db::Statement& q = lees_.voerUit(waarden);
        while (q.next())
            nieuw.bezet.insert(q.value(0).toInt());
        q.finish();
        it = sleutels_.insert(k, nieuw);
    }
    return *it;
}

void Volgnummers::leesVooraf(const QList<QVariantList>& sleutels)
{
    // Reads the taken numbers of many keys with few queries, where sleutel() would need one for
    // each key. Keys already known are skipped: their entries may hold numbers given out in this
    // run but not yet written.
    QList<QVariantList> open;
    QList<Waarde> openWaarde; // their typed keys, made once
    for (const QVariantList& s : sleutels) {
        Waarde k = waarde(s);
        if (sleutels_.contains(k))
            continue;
        // The empty entry goes in at once, so a key that occurs twice in the list is asked for
        // only once.
        sleutels_.insert(k, Sleutel());
        open.append(s);
        openWaarde.append(std::move(k));
    }
    if (open.isEmpty())
        return;
    const int n = int(velden_.size()) - 1;
    if (!groep_) {
        QStringList sleutelVelden = velden_;
        const QString nummer = sleutelVelden.takeLast();
        groep_ =
            std::make_unique<Opdracht>(db_, volgnummerSql(tabel_, sleutelVelden, nummer, Groep));
    }
    for (qsizetype van = 0; van < open.size(); van += Groep) {
        // a short last group repeats its last key: one prepared query serves every group
        QVariantList binds;
        binds.reserve(Groep * n);
        // With a group of 4, say, and 5 open keys, the second round binds the fifth key four
        // times. A condition repeated within an OR does not return its rows twice.
        for (qsizetype i = van; i < van + Groep; ++i)
            binds += open[qMin(i, open.size() - 1)];
        // The rows are set aside until the whole group has been checked, so a group that fails the
        // check leaves no half-filled entries.
        QList<QPair<Waarde, int>> gelezen;
        for (rix::db::Statement& q = groep_->voerUit(binds); q.next();) {
            QVariantList k;
            k.reserve(n);
            for (int i = 0; i < n; ++i)
                k << q.value(i);
            gelezen.append({waarde(k), q.value(n).toInt()});
        }
        groep_->finish();
        QSet<Waarde> gevraagd;
        for (qsizetype i = van; i < qMin(van + Groep, open.size()); ++i)
            gevraagd.insert(openWaarde[i]);
        // Each row must lead back to a key that was asked for. Otherwise its number would be filed
        // under a key nobody looks up, and the key that was asked for would seem to have that
        // number free.
        bool herkend = true;
        for (const auto& rij : gelezen)
            herkend = herkend && gevraagd.contains(rij.first);
        if (!herkend) {
            // a value read back in another form than it was asked (text for a number): these
            // keys are each read alone when their first number is needed
            for (const Waarde& k : gevraagd)
                sleutels_.remove(k);
            continue;
        }
        for (const auto& [k, nummer] : gelezen)
            sleutels_[k].bezet.insert(nummer);
    }
}

int Volgnummers::volgende(const QVariantList& waarden)
{
    // With vanaf at 1 and the numbers 1, 2 and 4 taken, this gives 3 and sets vanaf to 4; the next
    // call steps over 4 and gives 5. vanaf only goes up, so a number is not given out twice for
    // one key.
    Sleutel& s = sleutel(waarden);
    int n = s.vanaf;
    while (s.bezet.contains(n))
        ++n;
    // below vanaf every number is taken: the number given needs no place of its own (a run
    // gives thousands of keys their first number)
    s.vanaf = n + 1;
    return n;
}

bool Volgnummers::neem(const QVariantList& waarden, int nummer)
{
    Sleutel& s = sleutel(waarden);
    // Numbers from 0 up to vanaf count as taken without standing in bezet, so both tests are
    // needed. A negative number is judged by bezet alone.
    if ((nummer >= 0 && nummer < s.vanaf) || s.bezet.contains(nummer))
        return false;
    s.bezet.insert(nummer);
    return true;
}

void Volgnummers::laad(const QVariantList& waarden, const QVariant& nummer)
{
    // Takes in a number the caller has read with a query of its own. The key becomes known even
    // when the number is null, and sleutel() will then not read it any more. The caller must
    // therefore supply all taken numbers of a key, not a part of them.
    Sleutel& s = sleutels_[waarde(waarden)];
    if (!nummer.isNull())
        s.bezet.insert(nummer.toInt());
}

void Volgnummers::bezet(const QVariantList& waarden, int nummer)
{
    // Going through sleutel() makes sure that a key not met before first gets its numbers from the
    // table.
    sleutel(waarden).bezet.insert(nummer);
}

// ---------------------------------------------------------------- Bundel

Bundel::Bundel(Database& db, const QString& tabelNaam, const QStringList& kolommen,
               std::function<void(QVariantList&)> los, bool doorlopend)
    : db_(db), tabel_(tabelNaam),
      een_(u'(' + QStringList(kolommen.size(), QStringLiteral("?")).join(u',') + u')'),
      breedte_(int(kolommen.size())),
      // SQLite: one row per statement; a statement of many rows keeps a journal of every
      // page it changes (it may have to undo itself), a single row needs none; a statement
      // that keeps the rows before a refused one needs none either. A server: many rows to a
      // round trip, within the oldest engines' 999 bound values.
      perStatement_(rix::db::Backend::onServer() || doorlopend ? qMax(1, 900 / int(kolommen.size()))
                                                               : 1),
      doorlopend_(doorlopend && !rix::db::Backend::onServer()), los_(std::move(los))
{
    // With OR FAIL, SQLite stops at the refused row but keeps the rows before it, which lets
    // schrijf() go on from there. At most 900 values go into one statement: 45 rows for a table of
    // 20 columns, 90 for one of 10. The list of columns must not be empty, as its size is the
    // divisor.
    kop_ = QStringLiteral("INSERT %1INTO %2 (%3) VALUES ")
               .arg(doorlopend_ ? QStringLiteral("OR FAIL ") : QString(), tabel(tabelNaam),
                    kolommen.join(QStringLiteral(", ")));
    rijen_.reserve(perStatement_);
}

void Bundel::voegToe(QVariantList rij)
{
    // A full batch is written at once. What is left stays in memory until schrijf() is called, so
    // a series of calls must end with it.
    rijen_.append(std::move(rij));
    if (rijen_.size() >= perStatement_)
        schrijf();
}

void Bundel::schrijf()
{
    if (rijen_.isEmpty())
        return;
    // The batch is emptied before anything is written, so rows of a failed statement are not sent
    // a second time by a later call.
    QList<QVariantList> rijen;
    rijen.swap(rijen_);
    const int n = int(rijen.size());
    QVariantList waarden;
    if (n == 1) {
        waarden = rijen.first(); // a row to a statement goes as it came, not copied
    } else {
        rijen_.reserve(perStatement_);
        waarden.reserve(qsizetype(n) * breedte_);
        for (const QVariantList& r : rijen)
            waarden += r;
    }
    const auto sql = [&] { return kop_ + QStringList(n, een_).join(u','); };
    qsizetype geschreven = 0; // rows a refused statement kept
    const auto voerUit = [&](Opdracht& o) {
        try {
            o.voerUit(waarden);
        } catch (const rix::db::KeyViolationError&) {
            // The driver's count is held between 0 and n, since it is used as an index into the
            // batch below. Without OR FAIL the refused statement kept nothing and the count stays
            // 0.
            if (doorlopend_)
                geschreven = qBound(0, o.rijenGeraakt(), n);
            throw;
        }
    };
    try {
        // a refused statement leaves the transaction usable on every engine
        db_.guardedWrite([&] {
            if (n == perStatement_) {
                // The statement for a full batch is prepared once and used again. A shorter
                // remainder has another number of question marks and needs a statement of its own.
                if (!vol_)
                    vol_ = std::make_unique<Opdracht>(db_, sql(), tabel_);
                voerUit(*vol_);
            } else {
                Opdracht o(db_, sql(), tabel_);
                voerUit(o);
            }
        });
    } catch (const rix::db::KeyViolationError&) {
        // If the 11th of 45 rows was refused and the first 10 were kept, the rows from index 10 on
        // go to los_ one by one. Starting at 0 would write the first 10 twice. Errors other than a
        // duplicate key pass on to the caller.
        for (qsizetype i = geschreven; i < rijen.size(); ++i)
            los_(rijen[i]);
    }
}

// ---------------------------------------------------------------- gmmut

namespace
{

const QStringList& grootboekKolommen()
{
    // The order is shared with waarden(), which fills the values by position. schrijfLos relies on
    // the first four places: the three key fields and then the number.
    static const QStringList k{QStringLiteral("Rekeningnummer"), QStringLiteral("Boekstukdatum"),
                               QStringLiteral("Boekstuknr"),     QStringLiteral("Volgnr"),
                               QStringLiteral("Dagboekkode"),    QStringLiteral("Boekjaar"),
                               QStringLiteral("Periode"),        QStringLiteral("BedragNL"),
                               QStringLiteral("Omschrijving"),   QStringLiteral("Aantal"),
                               QStringLiteral("BTWKode"),        QStringLiteral("VerdichtingsKode"),
                               QStringLiteral("Kostenplaats"),   QStringLiteral("Kostendrager"),
                               QStringLiteral("Boeksoort"),      QStringLiteral("Valutakode"),
                               QStringLiteral("Valutakoers"),    QStringLiteral("ValutaPer"),
                               QStringLiteral("BedragV"),        QStringLiteral("Type")};
    return k;
}

} // namespace

QString eenRijInsert(const QString& tabelNaam, const QStringList& kolommen)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabel(tabelNaam), kolommen.join(QStringLiteral(", ")),
             QStringList(kolommen.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// Rows are numbered per account, document date and document number. Lists go through bundel_;
// single rows, and rows that bundel_ gives back, go through insert_, and both draw on the same
// volgnummers_. The callback holds the address of this object, so it must stay where it was made.
GrootboekSchrijver::GrootboekSchrijver(Database& db)
    : db_(db), volgnummers_(db, QStringLiteral("gmmut"),
                            {QStringLiteral("Rekeningnummer"), QStringLiteral("Boekstukdatum"),
                             QStringLiteral("Boekstuknr")},
                            QStringLiteral("Volgnr")),
      insert_(db, eenRijInsert(QStringLiteral("gmmut"), grootboekKolommen()),
              QStringLiteral("gmmut")),
      bundel_(
          db, QStringLiteral("gmmut"), grootboekKolommen(),
          [this](QVariantList& rij) { schrijfLos(rij); }, true)
{
}

void GrootboekSchrijver::GrootboekmutatietabelPostError(Volgnummers& nummers,
                                                        const QVariantList& sleutel, int& volgnr)
{
    // a key that keeps being refused is no sequence problem: stop rather than loop
    if (volgnr >= MaxVolgnr)
        throw rix::db::KeyViolationError();
    // The refused number is recorded first, so that the search for the next free one cannot return
    // it again. The numbering is passed in because the history writer uses this method too.
    nummers.bezet(sleutel, volgnr);
    volgnr = nummers.volgende(sleutel);
}

namespace
{

QVariant boekstukDatum(const Grootboekmutatie& m)
{
    // An invalid date is written as null. The same value serves as key field and as column, so the
    // numbering and the table agree on the date.
    return m.boekstukdatum.isValid() ? QVariant(rix::sys::dateToIso(m.boekstukdatum)) : QVariant();
}

template <class T> QVariant ofLeeg(const std::optional<T>& v)
{
    if (!v)
        return {};
    // An amount goes into the variant as Money itself, without a conversion to a floating point
    // number.
    if constexpr (std::is_same_v<T, rix::sys::Money>)
        return QVariant::fromValue(*v);
    else
        return QVariant(*v);
}

QVariant ofLeeg(const QString& t)
{
    // A null string becomes null in the database, while an empty string that is not null is
    // written as empty text.
    return t.isNull() ? QVariant() : QVariant(t);
}

} // namespace

void GrootboekSchrijver::schrijf(const QList<Grootboekmutatie>& mutaties)
{
    // All keys are gathered first, so their taken numbers can be read in groups before the rows
    // are numbered one by one.
    QList<QVariantList> sleutels;
    sleutels.reserve(mutaties.size());
    for (const Grootboekmutatie& m : mutaties)
        sleutels.append({m.rekeningnummer, boekstukDatum(m), m.boekstuknr});
    try {
        volgnummers_.leesVooraf(sleutels);
        for (const Grootboekmutatie& m : mutaties)
            bundel_.voegToe(waarden(m));
        bundel_.schrijf();
    } catch (const rix::db::DatabaseError& e) {
        throw VerwerkFout(afbreekMelding(e.message()));
    }
}

void GrootboekSchrijver::schrijf(const Grootboekmutatie& m)
{
    QVariantList rij;
    try {
        // Takes its number here and is written at once, without waiting in bundel_ for other rows.
        rij = waarden(m);
    } catch (const rix::db::DatabaseError& e) {
        throw VerwerkFout(afbreekMelding(e.message()));
    }
    schrijfLos(rij);
}

// The row's values with the number it takes: the one it asks for when free, else the first
// free of its key.
QVariantList GrootboekSchrijver::waarden(const Grootboekmutatie& m)
{
    const QVariant datum = boekstukDatum(m);
    const QVariantList sleutel{m.rekeningnummer, datum, m.boekstuknr};
    // neem() tests and claims in one step, so when two mutations of one key ask for number 5, the
    // first gets it and the second takes the first free number.
    const int volgnr = m.volgnr && volgnummers_.neem(sleutel, *m.volgnr)
                           ? *m.volgnr
                           : volgnummers_.volgende(sleutel);
    return {m.rekeningnummer,
            datum,
            m.boekstuknr,
            volgnr,
            m.dagboekkode,
            m.boekjaar,
            m.periode,
            ofLeeg(m.bedragNL),
            ofLeeg(m.omschrijving),
            ofLeeg(m.aantal),
            ofLeeg(m.btwKode),
            ofLeeg(m.verdichtingsKode),
            ofLeeg(m.kostenplaats),
            ofLeeg(m.kostendrager),
            ofLeeg(m.boeksoort),
            ofLeeg(m.valutakode),
            ofLeeg(m.valutakoers),
            ofLeeg(m.valutaPer),
            ofLeeg(m.bedragV),
            m.type};
}

void GrootboekSchrijver::schrijfLos(QVariantList& rij)
{
    const QVariantList sleutel{rij[0], rij[1], rij[2]};
    int volgnr = rij[3].toInt();
    // Tries again until the row is stored. A duplicate key means that the number is in use, so the
    // next free one takes its place in rij; MaxVolgnr puts an end to the attempts. Any other
    // database error stops the run at once.
    for (;;) {
        try {
            // a refused row leaves the transaction usable on every engine
            db_.guardedWrite([&] { insert_.voerUit(rij); });
            return;
        } catch (const rix::db::KeyViolationError&) {
            try {
                GrootboekmutatietabelPostError(volgnummers_, sleutel, volgnr);
            } catch (const rix::db::DatabaseError& e) {
                throw VerwerkFout(afbreekMelding(e.message()));
            }
            rij[3] = volgnr;
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(afbreekMelding(e.message()));
        }
    }
}

// ---------------------------------------------------------------- DebHist / CredHist

namespace
{

QString historieTabel(HistorieSchrijver::Soort s)
{
    return s == HistorieSchrijver::Debiteur ? QStringLiteral("DebHist")
                                            : QStringLiteral("CredHist");
}

QStringList historieKolommen(HistorieSchrijver::Soort s)
{
    const QString p =
        s == HistorieSchrijver::Debiteur ? QStringLiteral("Hd") : QStringLiteral("Hc");
    // Apart from the relation number, the columns differ only in their prefix, as in HdFaktnr and
    // HcFaktnr. The order is that of waarden(), and schrijfLos needs relation, invoice and number
    // in the first three places.
    QStringList k{s == HistorieSchrijver::Debiteur ? QStringLiteral("HdDebnr")
                                                   : QStringLiteral("HcCrednr")};
    for (const char* veld : {"Faktnr", "VolgNr", "Faktdat", "Omschr", "Bedr", "ValKode", "ValBedr",
                             "ValKoers", "ValPer"})
        k << p + QLatin1String(veld);
    return k;
}

} // namespace

// History rows are numbered per relation and invoice. The object must stay where it was made here
// too, because the callback given to bundel_ holds its address.
HistorieSchrijver::HistorieSchrijver(Database& db, Soort soort)
    : db_(db), soort_(soort),
      volgnummers_(db, historieTabel(soort),
                   soort == Debiteur
                       ? QStringList{QStringLiteral("HdDebnr"), QStringLiteral("HdFaktnr")}
                       : QStringList{QStringLiteral("HcCrednr"), QStringLiteral("HcFaktnr")},
                   soort == Debiteur ? QStringLiteral("HdVolgNr") : QStringLiteral("HcVolgNr")),
      insert_(db, eenRijInsert(historieTabel(soort), historieKolommen(soort)),
              historieTabel(soort)),
      bundel_(
          db, historieTabel(soort), historieKolommen(soort),
          [this](QVariantList& rij) { schrijfLos(rij); }, true)
{
}

void HistorieSchrijver::leesVooraf(const QList<QVariantList>& sleutels)
{
    try {
        volgnummers_.leesVooraf(sleutels);
    } catch (const rix::db::DatabaseError& e) {
        throw VerwerkFout(afbreekMelding(e.message()));
    }
}

void HistorieSchrijver::laadVooraf(const QString& regelTabel, const QString& relatieVeld,
                                   const QVariantList& periode, const QString& faktnrVeld,
                                   const std::optional<std::pair<QVariant, QVariant>>& mutatienrs)
{
    // Loads the used numbers for all relations and invoices on the period's lines with one query.
    // The LEFT JOIN keeps pairs without history: they come with a null number, and laad() then
    // records them as known and empty. An absent invoice number is looked up as 0, the value
    // waarden() writes for it. A pair on several lines returns its numbers several times, which a
    // set absorbs.
    const bool deb = soort_ == Debiteur;
    const QString p = deb ? QStringLiteral("Hd") : QStringLiteral("Hc");
    Opdracht q(db_, QStringLiteral("SELECT r.%3, COALESCE(r.%6, 0), h.%4VolgNr FROM %1 r LEFT "
                                   "JOIN %2 h ON h.%5 = r.%3 AND h.%4Faktnr = COALESCE(r.%6, "
                                   "0) WHERE r.Dagboekkode = ? AND r.Boekjaar = ? AND r.Periode = "
                                   "? AND r.%3 IS NOT NULL")
                            .arg(tabel(regelTabel), tabel(historieTabel(soort_)), relatieVeld, p,
                                 p + (deb ? QStringLiteral("Debnr") : QStringLiteral("Crednr")),
                                 faktnrVeld) +
                        (mutatienrs ? QStringLiteral(" AND r.Mutatienr >= ? AND r.Mutatienr <= ?")
                                    : QString()));
    // The order follows the question marks: periode must hold journal code, year and period, and
    // the optional range comes after them with both ends included.
    QVariantList binds = periode;
    if (mutatienrs)
        binds << mutatienrs->first << mutatienrs->second;
    rix::db::Statement& r = q.voerUit(binds);
    while (r.next())
        volgnummers_.laad({r.value(0), r.value(1)}, r.value(2));
}

void HistorieSchrijver::schrijf(const Historieregel& h)
{
    QVariantList rij = waarden(h);
    schrijfLos(rij);
}

void HistorieSchrijver::schrijf(const QList<Historieregel>& regels)
{
    // Nothing is read ahead here. For a long list call leesVooraf or laadVooraf first, otherwise
    // each new pair of relation and invoice costs a query of its own.
    try {
        for (const Historieregel& h : regels)
            bundel_.voegToe(waarden(h));
        bundel_.schrijf();
    } catch (const rix::db::DatabaseError& e) {
        throw VerwerkFout(afbreekMelding(e.message()));
    }
}

QVariantList HistorieSchrijver::waarden(const Historieregel& h)
{
    // no invoice number is number 0, as for the ledger: a key field is never empty
    const QVariant faktnr = gevuld(h.faktnr) ? h.faktnr : QVariant(0);
    const int volgnr = volgnummers_.volgende({h.relatie, faktnr});
    return {h.relatie, faktnr,    volgnr,    h.faktdat,  h.omschr,
            h.bedr,    h.valKode, h.valBedr, h.valKoers, h.valPer};
}

void HistorieSchrijver::schrijfLos(QVariantList& rij)
{
    // The same retry as for the ledger, but the key has two fields and the number stands in the
    // third place.
    const QVariantList sleutel{rij[0], rij[1]};
    int volgnr = rij[2].toInt();
    for (;;) {
        try {
            // a refused row leaves the transaction usable on every engine
            db_.guardedWrite([&] { insert_.voerUit(rij); });
            return;
        } catch (const rix::db::KeyViolationError&) {
            // DebHistTabelPostError / CredHistTabelPostError: the next free number
            try {
                GrootboekSchrijver::GrootboekmutatietabelPostError(volgnummers_, sleutel, volgnr);
            } catch (const rix::db::DatabaseError& e) {
                throw VerwerkFout(afbreekMelding(e.message()));
            }
            rij[2] = volgnr;
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(afbreekMelding(e.message()));
        }
    }
}

// ---------------------------------------------------------------- the period run

bool PeriodePlan::zelfdeVragen(const PeriodePlan& ander) const
{
    // Compares what the user has seen: the questions with their order and the texts of the
    // messages. Other contents of the plan may differ, because they do not touch the answers
    // already given.
    if (datumvragen != ander.datumvragen || meldingen.size() != ander.meldingen.size())
        return false;
    for (int i = 0; i < meldingen.size(); ++i)
        if (meldingen[i].tekst != ander.meldingen[i].tekst)
            return false;
    return true;
}

QString conflictMelding(const Journaalperiode& p)
{
    return QStringLiteral("Dagboek %1 met als boekjaar %2 en periode %3 is niet verwerkt: een "
                          "ander werkstation wijzigde intussen steeds gegevens die deze "
                          "verwerking nodig heeft.\rEr is niets verwerkt; probeer het opnieuw.")
        .arg(p.dagboekkode)
        .arg(p.boekjaar)
        .arg(p.periode);
}

QString bezetMelding(const Journaalperiode& p, const QString& gebruiker)
{
    return QStringLiteral("Een boeking van dagboek %1 met als boekjaar %2 en periode %3 wordt op "
                          "een ander werkstation gewijzigd.\rScherm is in gebruik door: %4")
               .arg(p.dagboekkode)
               .arg(p.boekjaar)
               .arg(p.periode)
               .arg(gebruiker) +
           QStringLiteral("\rVerwerken procedure wordt afgebroken!!");
}

namespace
{

// Stops the period when another workstation holds the record lock of one of its bookings:
// one look at the locks of the booking table, and only when there are any, one query for
// which of them are this period's.
void weigerBezetteBoeking(Database& db, const JournaalTabellen& t, const Journaalperiode& p)
{
    // The locks cover the whole booking table, so a lock in another period must not stop this one;
    // the query below sorts that out.
    const QList<rix::db::RowLock> sloten = db.LocksHeldByOthers(t.boeking);
    if (sloten.isEmpty())
        return;
    QVariantList binds{p.dagboekkode, p.boekjaar, p.periode};
    QStringList plaatsen;
    QHash<qint64, QString> houders;
    for (const rix::db::RowLock& s : sloten) {
        plaatsen << QStringLiteral("?");
        binds << s.rowId;
        // Kept by row, so that the message can name the user who holds the booking found. With
        // several locked bookings only one of them is named.
        houders.insert(s.rowId, s.user);
    }
    const QVariant rij = db.SelectValue(
        QStringLiteral("SELECT %1 AS rij FROM %2 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                       "Periode = ? AND %1 IN (%3)")
            .arg(Database::rowIdColumn(), tabel(t.boeking), plaatsen.join(u',')),
        binds);
    if (!rij.isNull())
        throw VerwerkFout(bezetMelding(p, houders.value(rij.toLongLong())));
}

// The journal's booking counter stands at least on the highest number the period moves to
// the history: a number once moved is never proposed again. Conditional, so a counter that
// already stands there is not written (and a save beside the run is no conflict). Written
// after the move, so the run takes the journal's row last, as a save does.
QVariant hoogsteNummer(Database& db, const JournaalTabellen& t, const Journaalperiode& p)
{
    // Must be read before the bookings are moved, since afterwards they are no longer in this
    // table. Without bookings the maximum is null, and houdTellerBij then leaves the counter
    // alone.
    return db.SelectValue(
        QStringLiteral("SELECT MAX(%1) AS n FROM %2 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                       "Periode = ?")
            .arg(t.nummer, tabel(t.boeking)),
        {p.dagboekkode, p.boekjaar, p.periode});
}

void houdTellerBij(Database& db, const Journaalperiode& p, const QVariant& hoogste)
{
    if (hoogste.isNull())
        return;
    // With 37 as the highest number, a counter at 35 becomes 37 and one at 40 is not touched. An
    // absent counter counts as 0, and journals with Autovolgnr 0 are passed over.
    db.Execute(QStringLiteral("UPDATE dagbkn SET Laatstevolgnr = ? WHERE Kode = ? AND Autovolgnr "
                              "<> 0 AND COALESCE(Laatstevolgnr, 0) < ?"),
               {hoogste.toInt(), p.dagboekkode, hoogste.toInt()});
}

// The period's transaction: plan again when anything was written since the first plan, stop
// at a booking held elsewhere, write. False when the questions changed (rolled back).
bool schrijfPeriode(Database& db, PeriodeVerwerking& verwerking, const Journaalperiode& p,
                    std::unique_ptr<PeriodePlan>& eerste, const std::optional<QString>& stand,
                    const PeriodePlan& gevraagd, const Antwoorden& antwoorden, qsizetype& aantal)
{
    const std::optional<JournaalTabellen> tabellen = verwerking.journaalTabellen();
    for (int poging = 1;; ++poging) {
        // Declared outside the try, so the transaction still exists in the catch blocks when the
        // connection is asked about a conflict. It is rolled back when the attempt ends without a
        // commit.
        rix::db::Transaction t(db, rix::db::Isolation::Snapshot);
        try {
            // nothing written since the first plan: it holds for the snapshot too
            std::unique_ptr<PeriodePlan> plan;
            // The stamp is compared within the new transaction. The first plan can serve once
            // only: it is moved out here, so an attempt after a conflict plans again.
            if (eerste && stand && db.ChangeStamp() == stand) {
                plan = std::move(eerste);
            } else {
                eerste.reset();
                plan = verwerking.plan(p);
                // The answers belong to the questions that were asked. If the new plan asks
                // something else, they cannot be used and the caller has to ask again.
                if (!plan->zelfdeVragen(gevraagd))
                    return false; // rolled back by t; the period starts over
            }
            QVariant hoogste;
            if (tabellen) {
                // Looked at again although verwerkPeriode did so before: someone may have opened a
                // booking while the user was answering.
                weigerBezetteBoeking(db, *tabellen, p);
                hoogste = hoogsteNummer(db, *tabellen, p);
            }
            verwerking.schrijf(p, *plan, antwoorden);
            houdTellerBij(db, p, hoogste);
            t.Commit();
            aantal = plan->aantalBoekingen();
            return true;
        } catch (const VerwerkFout&) {
            // The writers wrap database errors in a VerwerkFout, so the type of the exception does
            // not show whether there was a conflict; the connection does. Without a conflict the
            // error goes on unchanged.
            if (!db.TransactionConflicted())
                throw;
        } catch (const rix::db::DatabaseError& e) {
            if (!db.TransactionConflicted())
                throw VerwerkFout(afbreekMelding(e.message()));
        }
        // another workstation changed a row this run writes: a new snapshot sees it
        if (poging == MaxPogingen)
            throw VerwerkFout(conflictMelding(p));
    }
}

} // namespace

std::optional<qsizetype> verwerkPeriode(Database& db, PeriodeVerwerking& verwerking,
                                        const Journaalperiode& p, const Vragen& vragen)
{
    // Taken once, so a period that has to start over keeps the same processing moment.
    const QDateTime moment = vragen.nu();
    const std::optional<JournaalTabellen> tabellen = verwerking.journaalTabellen();
    for (;;) {
        std::unique_ptr<PeriodePlan> eerste;
        std::optional<QString> stand;
        try {
            if (tabellen)
                weigerBezetteBoeking(db, *tabellen, p); // before anything is asked
            // The stamp must come before the plan. A change made while the plan is being read then
            // shows as a different stamp in schrijfPeriode, and the plan is made again.
            stand = db.ChangeStamp();
            eerste = verwerking.plan(p);
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(afbreekMelding(e.message()));
        }
        for (const Melding& m : eerste->meldingen)
            vragen.toon(m);
        Antwoorden antwoorden;
        antwoorden.verwerkingsmoment = moment;
        for (const Datumvraag& d : eerste->datumvragen) {
            const QDate datum = vragen.boekstukdatum(p, d);
            // One question without a valid date cancels the period. Nothing has to be undone,
            // because the writing transaction has not begun.
            if (!datum.isValid())
                return std::nullopt;
            antwoorden.datums.append(datum);
        }
        // schrijfPeriode may move eerste away or clear it, so the messages and questions are
        // copied for the comparison with a later plan.
        PeriodePlan gevraagd;
        gevraagd.meldingen = eerste->meldingen;
        gevraagd.datumvragen = eerste->datumvragen;

        qsizetype aantal = 0;
        if (!schrijfPeriode(db, verwerking, p, eerste, stand, gevraagd, antwoorden, aantal))
            continue;
        if (tabellen) {
            try {
                // The bookings are committed by now. Removing the empty period row is a
                // transaction of its own, so it takes no part in the conflicts and retries of the
                // run.
                rix::db::Transaction t(db);
                verwijderLegePeriode(db, *tabellen, p);
                t.Commit();
            } catch (const rix::db::DatabaseError& e) {
                throw VerwerkFout(afbreekMelding(e.message()));
            }
        }
        return aantal;
    }
}

Verwerkingsuitkomst verwerkPerioden(Database& db, PeriodeVerwerking& verwerking,
                                    const JournaalTabellen& t, const QString& dagboekSoort,
                                    const QList<Journaalperiode>& aangevinkt, const Vragen& vragen)
{
    Verwerkingsuitkomst uitkomst;
    // Each period is committed separately, so an error or a cancel leaves the periods before it
    // processed. Periods of another journal kind are passed over without a message.
    for (const Journaalperiode& p : aangevinkt) {
        if (p.dagboektype.trimmed().toUpper() != dagboekSoort)
            continue;
        bool afgedrukt = false;
        try {
            // Asked of the database at this moment, so a period printed after the list was filled
            // can still be processed.
            afgedrukt = isAfgedrukt(db, t.periode, p);
        } catch (const rix::db::DatabaseError& e) {
            throw VerwerkFout(afbreekMelding(e.message()));
        }
        if (!afgedrukt) {
            vragen.toon({nietAfgedruktMelding(p), false});
            continue;
        }
        // Counted before the run, so a cancelled period is included; a caller must look at
        // geannuleerd as well.
        ++uitkomst.perioden;
        const std::optional<qsizetype> aantal = verwerkPeriode(db, verwerking, p, vragen);
        if (!aantal) {
            uitkomst.geannuleerd = true;
            // A cancel ends the whole series, not just this period.
            break;
        }
        uitkomst.boekingen += *aantal;
    }
    return uitkomst;
}

void verwijderLegePeriode(Database& db, const JournaalTabellen& t, const Journaalperiode& p)
{
    // The update below leaves the values as they are and serves to hold the row. If it touches no
    // row, the period is already gone and there is nothing to remove.
    const QVariantList k{p.dagboekkode, p.boekjaar, p.periode};
    // The period row first: a save storing a booking here holds it until its commit (and
    // makes it anew when it is gone), so the count below sees that booking.
    if (db.Execute(QStringLiteral("UPDATE %1 SET Dagboekkode = Dagboekkode WHERE Dagboekkode = "
                                  "? AND Boekjaar = ? AND Periode = ?")
                       .arg(tabel(t.periode)),
                   k) == 0)
        return;
    const QVariant over = db.SelectValue(
        QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                       "Periode = ?")
            .arg(tabel(t.boeking)),
        k);
    // A period that still has bookings keeps its row, and so it stays in the list that
    // nogTeVerwerken returns.
    if (over.toInt() == 0)
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE Dagboekkode = ? AND Boekjaar = ? AND "
                                  "Periode = ?")
                       .arg(tabel(t.periode)),
                   k);
}

QString backupBedrijf(Database& db, int bedrijfsnummer, const QDateTime& moment)
{
    const QString map = rix::sys::Paths::backupFolder();
    // mkpath also succeeds when the folder is already there, so only a real failure ends here.
    if (!QDir().mkpath(map))
        throw VerwerkFout(QStringLiteral("Map %1 kan niet worden gemaakt").arg(map));
    // Company 3 gets a name that starts with Bedrijf3_, followed by the moment down to the second,
    // which keeps successive backups apart.
    const QString bestand =
        QDir(map).filePath(QStringLiteral("Bedrijf%1_%2.sqlite")
                               .arg(bedrijfsnummer)
                               .arg(moment.toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    QString fout;
    if (!rix::data::backupOpenDatabase(db.connection(), bestand, &fout))
        throw VerwerkFout(fout);
    return bestand;
}

QString serverBackupMelding(const Database& db)
{
    return QStringLiteral("Deze administratie staat op de databaseserver %1 (database %2).\rEen "
                          "backup daarvan maakt u met de eigen hulpmiddelen van de server, "
                          "bijvoorbeeld pg_dump. RIX heeft nu geen backup gemaakt.")
        .arg(rix::db::Backend::server().host, rix::db::serverDatabaseName(db.Path()));
}

rix::sys::Money bedrag(const QVariant& v)
{
    // Null counts as an amount of zero here. Use geldOfLeeg where an absent amount must stay
    // absent.
    return v.isNull() ? rix::sys::Money() : rix::sys::Money::fromDouble(v.toDouble());
}

QString getrimd(const QVariant& v)
{
    return v.toString().trimmed();
}

std::optional<rix::sys::Money> geldOfLeeg(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    // A value that is already Money is returned as it is, without the detour through a floating
    // point number that bedrag() makes.
    if (v.metaType() == QMetaType::fromType<rix::sys::Money>())
        return v.value<rix::sys::Money>();
    return bedrag(v);
}

std::optional<double> getalOfLeeg(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    // a number a conversion read as an amount
    if (v.metaType() == QMetaType::fromType<rix::sys::Money>())
        return v.value<rix::sys::Money>().toDouble();
    return v.toDouble();
}

std::optional<int> geheelOfLeeg(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = v.toInt(&ok);
    // Text such as "12a" gives an empty result, where a plain toInt would give 0 and could pass
    // for a real value.
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString tekstOfLeeg(const QVariant& v)
{
    // Null becomes a null string, which ofLeeg turns into null again when the row is written.
    return v.isNull() ? QString() : v.toString();
}

} // namespace rix::processing
