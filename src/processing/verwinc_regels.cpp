/*
 * Reads the invoices to collect from the database, builds the fixed-width bank file from them and
 * puts it on disk without losing an earlier one. Control runs from controleerKop through
 * leesIncassobatch and clieop03 to schrijfIncassoBestand; kopieerIncassoBestand later copies the
 * result. Amounts and accounts are turned into whole numbers while reading, and the records and
 * totals are built from those same numbers. Problems in the data or on disk stop a run with a
 * VerwerkFout, while the copying collects its failures as texts.
 */
#include "processing/verwinc_regels.h"

#include "platform/sys/paths.h"
#include "platform/sys/shared.h"
#include "processing/verwbasis_regels.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

using rix::db::Database;
using rix::sys::Money;

namespace rix::processing
{

namespace
{

// Ten to the tenth power: the remainder after dividing by it is a number's last ten digits.
constexpr qint64 TienCijfers = 10000000000LL;

// N: digits right-aligned with leading zeros; a longer number keeps its last digits.
QByteArray numeriek(qint64 waarde, int breedte)
{
    // The sign is dropped, since the field has room for digits only. For example, 1999 in width 12
    // becomes 000000001999.
    const QByteArray cijfers = QByteArray::number(qAbs(waarde));
    if (cijfers.size() >= breedte)
        return cijfers.right(breedte);
    return QByteArray(breedte - cijfers.size(), '0') + cijfers;
}

// A: text left-aligned with trailing blanks; a longer text keeps its first characters.
QByteArray alfa(const QString& tekst, int breedte)
{
    // Converting comes first: bankTekst gives one byte per character, so cutting and padding by
    // bytes can't split a character or shift the fields after it.
    return bankTekst(tekst).left(breedte).leftJustified(breedte, ' ');
}

QByteArray datum(const QDate& d)
{
    // A valid date gives six digits, day first; the record lengths in clieop03 count on exactly
    // six.
    return d.toString(QStringLiteral("ddMMyy")).toLatin1();
}

QByteArray blanco(int breedte)
{
    return QByteArray(breedte, ' ');
}

// Cents of a stored amount, half away from zero: 19,99 stays 1999.
qint64 centen(const QVariant& v)
{
    // raw() counts ten-thousandths, so dividing by 100 leaves cents. Rounding must come first
    // because the division cuts off: 19.995 becomes 20.00, raw 200000, and so 2000 cents, where
    // cutting alone would give 1999.
    return bedrag(v).rounded(2).raw() / 100;
}

} // namespace

qint64 Incassobatch::totaalCenten() const
{
    qint64 som = 0;
    for (const Incasso& i : incassos)
        som += i.centen;
    return som;
}

qint64 Incassobatch::hashtotaal() const
{
    qint64 som = 0;
    // The collecting account is added once per invoice, not once per batch. With collecting
    // account 1234567890 and payers 9999999999 and 1, the sum is 12469135780 and the result
    // 2469135780.
    for (const Incasso& i : incassos)
        som += i.rekening + incassorekening;
    return som % TienCijfers;
}

Money Incassobatch::totaal() const
{
    return Money::fromCents(totaalCenten());
}

// Reports one refusal at a time, the sender first, so the form has a single field to return to.
std::optional<Clieop03KopWeigering> controleerKop(const Clieop03Kop& kop)
{
    using W = Clieop03KopWeigering;
    // what the file would carry: a text of characters outside the bank's set is blanks too
    const auto leeg = [](const QString& t) { return bankTekst(t).trimmed().isEmpty(); };
    if (leeg(kop.inzender))
        return W{W::Inzender, QStringLiteral("U moet een inzender identificatie opgeven!")};
    if (leeg(kop.bestandsId))
        return W{W::BestandsId, QStringLiteral("U moet een bestands identificatie opgeven!")};
    return std::nullopt;
}

bool leesRekening(const QString& tekst, qint64& rekening)
{
    // The length is tested after trimming and before converting, so the number always fits a
    // qint64. Leading zeros vanish here and come back when numeriek pads to ten digits. On a
    // refusal `rekening` keeps the value it had.
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t.size() > 10)
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    rekening = t.toLongLong();
    return true;
}

QByteArray bankTekst(const QString& tekst)
{
    static const QByteArray toegestaan = QByteArrayLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .()+&$*:;-/,%?@='\"");
    QByteArray uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        // an accented letter decomposes into its base letter and the accent
        const QChar basis = QString(c).normalized(QString::NormalizationForm_D).at(0);
        // Zero marks a character outside ASCII, which then becomes a blank. So é gives e, while
        // the euro sign gives a blank.
        const char b = basis.unicode() < 128 ? char(basis.unicode()) : '\0';
        uit += (b != '\0' && toegestaan.contains(b)) ? b : ' ';
    }
    return uit;
}

Incassobatch leesIncassobatch(Database& db, const QString& bedrijfsnaam)
{
    // The block ends the query on AanvBkn before the one on DoorbDeb starts. Without a row in
    // AanvBkn the account stays empty and is refused below.
    Incassobatch batch;
    {
        Opdracht q(db, QStringLiteral("SELECT RekeningNrInc, IncassoOpdrachtgever, "
                                      "IncassoOmschrijving FROM %1 LIMIT 1")
                           .arg(tabel(QStringLiteral("AanvBkn"))));
        rix::db::Statement& r = q.voerUit({});
        QString rekening;
        if (r.next()) {
            rekening = r.value(0).toString().trimmed();
            batch.opdrachtgever = r.value(1).toString().trimmed();
            batch.omschrijving = r.value(2).toString().trimmed();
        }
        // Only the collecting account may carry this letter; a payer's account with one is
        // refused. P1234567 is read as 1234567 and written as 0001234567.
        if (rekening.startsWith(u'P', Qt::CaseInsensitive))
            rekening = rekening.mid(1);
        if (!leesRekening(rekening, batch.incassorekening))
            throw VerwerkFout(QStringLiteral("RekeningNr Incasso is niet ingevuld!"));
        if (batch.opdrachtgever.isEmpty())
            batch.opdrachtgever = bedrijfsnaam;
    }

    QString ongeldig;
    // The fixed order matters beyond neatness: schrijfIncassoBestand compares bytes, and the same
    // invoices in another order would count as a different file.
    Opdracht q(db, QStringLiteral("SELECT Faktnr, Debnr, FaktDatum, Naam, Adres, Postkode, "
                                  "Woonplaats, BedrInclBtw, BankInk FROM %1 WHERE BedrInclBtw > 0 "
                                  "AND KodeInk = 'J' ORDER BY Faktnr, Debnr")
                       .arg(tabel(QStringLiteral("DoorbDeb"))));
    rix::db::Statement& r = q.voerUit({});
    while (r.next()) {
        Incasso i;
        i.faktnr = r.value(0).toInt();
        i.debnr = r.value(1).toInt();
        i.faktDatum = QDate::fromString(r.value(2).toString(), Qt::ISODate);
        i.naam = r.value(3).toString();
        i.adres = r.value(4).toString();
        i.postkode = r.value(5).toString();
        i.woonplaats = r.value(6).toString();
        i.bedrag = r.money(7);
        // Taken from the same column as `bedrag`, but rounded to whole cents for the file.
        i.centen = centen(r.value(7));
        i.bankInk = r.value(8).toString();
        // Faulty accounts are gathered rather than thrown at once, so the user sees them all in
        // one message. The row is still added, but that batch never leaves this function, because
        // the throw after the loop comes first.
        if (!leesRekening(i.bankInk, i.rekening))
            ongeldig += QStringLiteral("\rFaktuur %1, debiteur %2").arg(i.faktnr).arg(i.debnr);
        batch.incassos << i;
    }
    if (!ongeldig.isEmpty())
        throw VerwerkFout(QStringLiteral("Ongeldig bankrekeningnummer voor incasso:") + ongeldig);
    // the bank takes at most this many transactions in one batch
    if (batch.incassos.size() > MaxIncassos)
        throw VerwerkFout(QStringLiteral("Er zijn %1 incasso-opdrachten; een batch mag er ten "
                                         "hoogste %2 bevatten.")
                              .arg(batch.incassos.size())
                              .arg(MaxIncassos));
    return batch;
}

// Each record is a chain of fields whose widths must add up to 50. The first one is 5 + 6 + 8 + 5
// + 4 + 1 + 21. Whoever changes a width must adjust the closing blanks of that record as well.
QByteArray clieop03(const Incassobatch& batch, const Clieop03Kop& kop)
{
    QList<QByteArray> records;
    records << "0001A" + datum(kop.aanmaakdatum) + "CLIEOP03" + alfa(kop.inzender, 5) +
                   alfa(kop.bestandsId, 4) + (kop.duplicaat ? "2" : "1") + blanco(21);
    records << "0010B10" + numeriek(batch.incassorekening, 10) + "0001EUR" + blanco(26);
    records << "0030B1" + datum(kop.verwerkdatum) + alfa(batch.opdrachtgever, 35) + "P" + blanco(2);
    for (const Incasso& i : batch.incassos) {
        records << "0100A1001" + numeriek(i.centen, 12) + numeriek(i.rekening, 10) +
                       numeriek(batch.incassorekening, 10) + blanco(9);
        // Debtor 123 with invoice 4567 gives 0000123/0004567.
        records << "0150A" + numeriek(i.debnr, 7) + "/" + numeriek(i.faktnr, 7) + blanco(1) +
                       blanco(29);
        records << "0160A" + alfa(batch.omschrijving, 32) + blanco(13);
    }
    // Totals and count come from the same list as the records above. The seven digits of the count
    // are enough, since leesIncassobatch allows no more than MaxIncassos.
    records << "9990A" + numeriek(batch.totaalCenten(), 18) + numeriek(batch.hashtotaal(), 10) +
                   numeriek(batch.incassos.size(), 7) + blanco(10);
    records << "9999A" + blanco(45);

    QByteArray bestand;
    for (const QByteArray& record : records) {
        Q_ASSERT(record.size() == 50);
        bestand += record + "\r\n";
    }
    return bestand;
}

// The form, its message and the copying all ask for the path here, so they can't point at
// different files.
QString incassoBestand()
{
    return QDir(rix::sys::Paths::clieopFolder()).filePath(QStringLiteral("CLIEOP03"));
}

QString incassoBestandMelding(const QString& pad, bool afgedrukt, const QString& bewaard)
{
    QString melding =
        QStringLiteral("Het incassobestand is geschreven:\r") + QDir::toNativeSeparators(pad);
    if (!bewaard.isEmpty())
        melding += QStringLiteral("\rHet vorige incassobestand is bewaard als:\r") +
                   QDir::toNativeSeparators(bewaard);
    if (!afgedrukt)
        melding += QStringLiteral("\rHet incassoborderel is niet afgedrukt.");
    return melding;
}

namespace
{

// Empty when it went well, else the system's reason.
QString schrijfVeilig(const QString& pad, const QByteArray& inhoud, bool maakMap = true)
{
    // mkpath also succeeds when the folder is already there.
    if (maakMap && !QDir().mkpath(QFileInfo(pad).absolutePath()))
        return QStringLiteral("Map %1 kan niet worden gemaakt").arg(QFileInfo(pad).absolutePath());
    QSaveFile f(pad);
    // The target changes only at commit. Returning earlier, on a failed open or a short write,
    // discards the temporary file and leaves the target untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size() || !f.commit())
        return f.errorString();
    return {};
}

// Far above the few moments a step takes, even on a slow share: only a lock this old whose
// holder cannot be asked (another machine) counts as left behind by a program that ended.
constexpr int VerlatenSlotMs = 10 * 60 * 1000;

} // namespace

QString schrijfIncassoBestand(const QString& pad, const QByteArray& inhoud,
                              std::chrono::milliseconds wacht)
{
    const auto weigering = [&](const QString& fout) {
        return VerwerkFout(QStringLiteral("Het incassobestand %1 kan niet worden geschreven:\r%2")
                               .arg(QDir::toNativeSeparators(pad), fout));
    };
    const QString map = QFileInfo(pad).absolutePath();
    // The folder must exist before the lock, because the lock file is made in it.
    if (!QDir().mkpath(map))
        throw weigering(
            QStringLiteral("Map %1 kan niet worden gemaakt").arg(QDir::toNativeSeparators(map)));
    // Another workstation between our look at the earlier file and our write would have its
    // file overwritten unkept, or keep the same earlier file twice.
    QLockFile slot(pad + QStringLiteral(".lock"));
    slot.setStaleLockTime(VerlatenSlotMs);
    // The lock is released when `slot` goes out of scope, so also on every throw below. It must
    // therefore live until the new file stands.
    if (!slot.tryLock(int(wacht.count()))) {
        if (slot.error() == QLockFile::PermissionError)
            throw weigering(
                QStringLiteral("Geen schrijfrechten in map %1").arg(QDir::toNativeSeparators(map)));
        if (slot.error() != QLockFile::LockFailedError)
            throw weigering(QStringLiteral("Het slotbestand %1 kan niet worden gemaakt")
                                .arg(QDir::toNativeSeparators(slot.fileName())));
        // Reached only when another holder kept the lock for the whole wait. The names stay empty
        // when the lock file yields nothing, and the message then speaks of another workstation.
        qint64 pid = 0;
        QString werkplek, programma;
        slot.getLockInfo(&pid, &werkplek, &programma);
        throw VerwerkFout(
            QStringLiteral("Het incassobestand %1 wordt op dit moment geschreven door %2.\rEr is "
                           "niets geschreven; probeer het zo opnieuw.")
                .arg(QDir::toNativeSeparators(pad),
                     werkplek.isEmpty() ? QStringLiteral("een ander werkstation")
                                        : QStringLiteral("werkstation ") + werkplek));
    }

    QString bewaard;
    QFile vorig(pad);
    if (vorig.exists()) {
        if (!vorig.open(QIODevice::ReadOnly))
            throw weigering(vorig.errorString());
        const QByteArray oud = vorig.readAll();
        vorig.close();
        // With equal contents no copy is made, so repeating an unchanged run doesn't fill the
        // folder.
        if (oud != inhoud) {
            // A copy, not a rename: until the new file stands, the earlier one stays in place.
            const QString stam =
                pad + QLatin1Char('_') +
                QFileInfo(pad).lastModified().toString(QStringLiteral("yyyyMMdd_HHmmss"));
            bewaard = stam;
            // A second copy with the same time stamp gets _2, the next _3, so no kept file is
            // overwritten.
            for (int n = 2; QFileInfo::exists(bewaard); ++n)
                bewaard = stam + QLatin1Char('_') + QString::number(n);
            // If the earlier file can't be kept, the run stops here, before the new one replaces
            // it.
            const QString fout = schrijfVeilig(bewaard, oud, false);
            if (!fout.isEmpty())
                throw weigering(fout);
        }
    }
    const QString fout = schrijfVeilig(pad, inhoud, false);
    if (!fout.isEmpty()) {
        // The earlier file still stands in place, so its copy would be a needless duplicate.
        if (!bewaard.isEmpty())
            QFile::remove(bewaard);
        throw weigering(fout);
    }
    return bewaard;
}

QStringList kopieerIncassoBestand()
{
    const QString bron = incassoBestand();
    QFile f(bron);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("Het incassobestand %1 kan niet worden gelezen:\r%2")
                    .arg(QDir::toNativeSeparators(bron), f.errorString())};
    // Read once, so both copies are made from the same bytes.
    const QByteArray inhoud = f.readAll();

    QStringList fouten;
    const auto kopieer = [&](const QString& doel, bool maakMap) {
        const QString fout = schrijfVeilig(doel, inhoud, maakMap);
        if (!fout.isEmpty())
            fouten << QStringLiteral("Kopiëren naar %1 is mislukt:\r%2")
                          .arg(QDir::toNativeSeparators(doel), fout);
    };
    // The drive's folder is not created when it is missing: that shows up as a failure instead of
    // a copy in a new folder. The Save folder is made when needed, and is tried even when the
    // drive failed.
    const QString station = rix::sys::DriveFolder(u'A');
    if (station.isEmpty())
        fouten << QStringLiteral("Station A: is niet ingesteld; het incassobestand is niet "
                                 "naar de diskette gekopieerd.");
    else
        kopieer(QDir(station).filePath(QStringLiteral("clieop03")), false);
    kopieer(QDir(rix::sys::Paths::clieopFolder()).filePath(QStringLiteral("Save/clieop03")), true);
    return fouten;
}

} // namespace rix::processing
