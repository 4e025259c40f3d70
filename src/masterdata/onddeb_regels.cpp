/*
 * Checks, saves and deletes one debtor or creditor on the table the window is editing, and judges
 * single fields as the user leaves them. One RelatieKenmerken per kind carries the table, key,
 * messages and usage list, so the same functions serve both kinds. Refusals come back as values
 * with text, page and field, for the caller to show. A save runs controleer first, settles the
 * relation's own ledger account, then posts invoicing row, relation and account in one
 * transaction. On a database error the snapshots in Opname put the typed values back. Deletion
 * checks use and removes the record in one step.
 */
#include "masterdata/onddeb_regels.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "data/verwijdercontrole.h"
#include "masterdata/checkrekeningnummer.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <vector>

namespace rix::masterdata
{

using rix::db::DataSetState;
using rix::db::Table;

namespace
{

// Accepts ASCII digits only, so a space, dot or minus sign is refused. An empty text passes;
// callers that treat empty differently test for it first.
bool alleenCijfers(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

const QString kFinancieel = QStringLiteral("Financiëel");

// The values and state of a record being edited, so a failed unit of work can put the
// window back exactly as the user left it.
struct Opname {
    DataSetState state = DataSetState::Browse;
    std::vector<QVariant> waarden;

    // Calculated fields are left out because they are not stored values. zetWaarden skips the same
    // ones and counts along in its own index, so a snapshot fits only the table it was taken from,
    // with its field list unchanged.
    static Opname van(Table& t)
    {
        Opname o;
        o.state = t.State();
        for (int i = 0; i < t.FieldCount(); ++i)
            if (!t.FieldAt(i)->Calculated())
                o.waarden.push_back(t.FieldAt(i)->Value());
        return o;
    }

    void zetWaarden(Table& t) const
    {
        size_t j = 0;
        for (int i = 0; i < t.FieldCount(); ++i)
            if (!t.FieldAt(i)->Calculated())
                t.FieldAt(i)->SetValue(waarden[j++]);
    }

    // After a rollback: the record in its editing state again, with the typed values. A post
    // that went through left the table in browse on a row that is no longer stored.
    void herstel(Table& t, const QString& sleutelVeld, const QVariant& sleutel) const
    {
        // A table still in Insert or Edit skips this block and only gets its values again. In
        // Browse, an edited record is looked up by the key it had before the save, since the
        // number itself may have been changed. A new record, or an edited one that can no longer
        // be found, continues as a fresh append.
        if (t.State() == DataSetState::Browse) {
            t.Refresh();
            if (state == DataSetState::Edit && t.Locate(sleutelVeld, sleutel))
                t.Edit();
            else
                t.Append();
        }
        zetWaarden(t);
    }
};

} // namespace

// ---- differences between the two windows

const RelatieKenmerken& RelatieKenmerken::debiteur()
{
    // The members are filled by position, so a member added to the struct or moved in it must be
    // added or moved here and in crediteur() too. The closing list names the places where a
    // relation number is used, each as table.field; meldRelatiesAan splits them at the dot. The
    // object is built at the first call and lives until the program ends, so references to it can
    // be kept.
    static const RelatieKenmerken k{
        Relatiesoort::Debiteur,
        QStringLiteral("Debprs"),
        QStringLiteral("DebiteurNummer"),
        true,
        true,
        QStringLiteral("Postbanknummer moet alleen uit cijfers bestaan."),
        QStringLiteral("Bankrekening moet alleen uit cijfers bestaan."),
        QStringLiteral("Bankrekening bestaat niet!!"),
        QStringLiteral("U moet een debiteurnummer invullen!"),
        QStringLiteral("De opgegeven debiteurnummer bestaat reeds."),
        QStringLiteral("Er zijn nog geen debiteuren ingevoerd !\r\rWilt u nu toevoegen?"),
        QStringLiteral("Onbekende debiteurnummer !\r\rWilt u deze nu toevoegen?"),
        {QStringLiteral("Debop.DmDebnr"), QStringLiteral("DebHist.HdDebnr"),
         QStringLiteral("BowDeb.DmDebnr"), QStringLiteral("vrkpboek.Debiteurnummer"),
         QStringLiteral("Memrg.Debnr"), QStringLiteral("bnkbkrg.Debnr"),
         QStringLiteral("kasrg.Debnr"), QStringLiteral("Girorg.Debnr")},
    };
    return k;
}

const RelatieKenmerken& RelatieKenmerken::crediteur()
{
    // Creditors have one source more than debtors, BatchRgl. Both flags are off here, so Naam1 may
    // stay empty and the ini switch has no influence on the own account.
    static const RelatieKenmerken k{
        Relatiesoort::Crediteur,
        QStringLiteral("Credprs"),
        QStringLiteral("CrediteurNummer"),
        false,
        false,
        QStringLiteral("Postbanknummer moet alleen uit cijfers bestaan"),
        QStringLiteral("Banknummer moet alleen uit cijfers bestaan"),
        QStringLiteral("Bankrekening bestaat niet!!"),
        QStringLiteral("U moet een CrediteurNummer invullen!"),
        QStringLiteral("De opgegeven CrediteurNummer bestaat reeds."),
        QStringLiteral("Er zijn nog geen crediteuren ingevoerd !\r\rWilt u nu toevoegen?"),
        QStringLiteral("Onbekende CrediteurNummer !\r\rWilt u deze nu toevoegen?"),
        {QStringLiteral("Credop.CmCrednr"), QStringLiteral("CredHist.HcCrednr"),
         QStringLiteral("BowCred.CmCrednr"), QStringLiteral("inkpboek.Crediteurnummer"),
         QStringLiteral("Memrg.Crednr"), QStringLiteral("bnkbkrg.Crednr"),
         QStringLiteral("kasrg.Crednr"), QStringLiteral("Girorg.Crednr"),
         QStringLiteral("BatchRgl.Crediteurnr")},
    };
    return k;
}

const RelatieKenmerken& RelatieKenmerken::van(Relatiesoort soort)
{
    return soort == Relatiesoort::Debiteur ? debiteur() : crediteur();
}

// ---- field rules

QString zoekveldVan(const QString& tekst)
{
    // The text is raised before it is cut, so the result stays within six characters even where a
    // capital takes more room than the small letter. "Jansen BV" gives "JANSEN". The limit of six
    // returns in alsEigenRekeningGemaakt; change them together.
    return tekst.toUpper().left(6);
}

// Gives the text to put in the field and, for a wrong choice, a message. "bank" is accepted and
// returned as typed, "incasso" returns as "INCASSO", and "giro" returns as "GIRO" with the
// message. Empty is allowed.
Keuze betaalwijzeBijVerlaten(const QString& tekst)
{
    const QString hoog = tekst.toUpper();
    if (tekst.isEmpty() || hoog == QLatin1String("KAS") || hoog == QLatin1String("BANK"))
        return {tekst, std::nullopt};
    if (hoog == QLatin1String("POSTBANK") || hoog == QLatin1String("INCASSO"))
        return {hoog, std::nullopt};
    return {hoog, QStringLiteral("Ongeldige keuze, probeer opnieuw (\"KAS\", \"BANK\", POSTBANK of "
                                 "INCASSO s.v.p.)!")};
}

// Works like betaalwijzeBijVerlaten: empty and both valid words keep the case in which they were
// typed, and only a refused text is returned in capitals with its message.
Keuze factuurverzamelenBijVerlaten(const QString& tekst)
{
    const QString hoog = tekst.toUpper();
    if (tekst.isEmpty() || hoog == QLatin1String("ALTIJD") || hoog == QLatin1String("NOOIT"))
        return {tekst, std::nullopt};
    return {hoog,
            QStringLiteral("Ongeldige keuze, probeer opnieuw (\"ALTIJD\" of \"NOOIT\" s.v.p.)!")};
}

std::optional<QString> eenLetterMelding(const QString& tekst, const QString& letters)
{
    // The length test is needed because contains looks for a substring: without it "JN" would pass
    // as a choice from "JN". Case counts, so "j" is refused. Empty is allowed.
    if (tekst.isEmpty() || (tekst.size() == 1 && letters.contains(tekst)))
        return std::nullopt;
    if (letters == QLatin1String("JN"))
        return QStringLiteral("Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!");
    // Every set of letters other than "JN" ends up at this text, so a new set needs its own branch
    // above.
    return QStringLiteral("Ongeldige keuze, probeer opnieuw (\"M\" of \"V\" of \"O\" s.v.p.)!");
}

// ---- bank-account check

std::optional<Veldmelding> rekeningVeldcontrole(const QString& tekst)
{
    // Both refusals carry the same text and differ only in the flag. Any other outcome of the
    // check gives no message.
    switch (CheckRekeningnummer(tekst)) {
    case RekeningnummerUitkomst::GeenCijfers:
        return Veldmelding{QStringLiteral("Rekeningnummer bestaat niet!!!"), true};
    case RekeningnummerUitkomst::Ongeldig:
        return Veldmelding{QStringLiteral("Rekeningnummer bestaat niet!!!"), false};
    default:
        return std::nullopt;
    }
}

// Page and field come from the caller, because controleer uses this for the bank number on the
// financial page and for the direct-debit account on the invoicing page. The texts come from the
// relation kind, unlike those of rekeningVeldcontrole.
std::optional<Weigering> rekeningOpslaancontrole(const RelatieKenmerken& k, const QString& tekst,
                                                 Pagina pagina, const QString& veld)
{
    switch (CheckRekeningnummer(tekst)) {
    case RekeningnummerUitkomst::GeenCijfers:
        return Weigering{k.bankGeenCijfers, Meldingsoort::Gewoon, pagina, veld};
    case RekeningnummerUitkomst::Ongeldig:
        return Weigering{k.bankOngeldig, Meldingsoort::Gewoon, pagina, veld};
    default:
        return std::nullopt;
    }
}

// ---- save

bool afwijkendeGrootboekrekeningSchakelaar()
{
    // The ini file is read again at each call, and a missing key counts as off.
    const rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
    return ini.readBool(QStringLiteral("Afwijkende grootboekrekening"), QStringLiteral("Kode"),
                        false);
}

bool eigenRekeningNodig(const RelatieKenmerken& k, const QString& variantKode, bool schakelaar)
{
    // Variant code "1" requires an own account for both kinds. Under any other code the switch
    // decides, and only for a kind that reads it: with code "2" and the switch on, a debtor gets
    // an own account and a creditor does not.
    return variantKode == QLatin1String("1") || (k.leestSchakelaar && schakelaar);
}

bool groothandelstoepassing(int variantNummer)
{
    // Every variant that invoices: its runs read a debtor's direct debit from this row, so a
    // debtor who pays by direct debit must be able to say so under each of them.
    return variantNummer >= 1 && variantNummer <= 9 && variantNummer != 4;
}

namespace
{

// The consolidation codes of the company's collective accounts of debtors and creditors:
// an own account takes the one of its kind.
QList<QVariant> verzamelKodes(rix::db::Database& db)
{
    QList<QVariant> kodes;
    // The order matters: the pointers are tested before they are used. Without an open company the
    // list stays empty, and alsEigenRekeningGemaakt then accepts only accounts without a code.
    if (!Hoofddatamodule || !Hoofddatamodule->RixBedrijfDatabase || BedrijfsNummer == 0 ||
        !Hoofddatamodule->RixBedrijfDatabase->TableExists(QStringLiteral("bdrksn")))
        return kodes;
    for (const char* veld : {"RekeningDebiteur", "RekeningCrediteur"}) {
        const QString rekening =
            rix::data::BedrijfsGegeven(*Hoofddatamodule->RixBedrijfDatabase, BedrijfsNummer,
                                       QString::fromLatin1(veld))
                .toString()
                .trimmed();
        const QVariant kode =
            rix::data::Opzoeken(db, QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"),
                                rekening, QStringLiteral("VerdichtingsKode"));
        // A collective account that is not filled in or has no code adds nothing, so the list
        // holds at most two codes.
        if (!kode.isNull())
            kodes << kode;
    }
    return kodes;
}

// Whether the account carries no more than the relation window writes into an own account:
// a balance-sheet account without subtotal, quantities, cost centre or carrier, no code or a
// collective account's, and a search key no longer than a relation's (the ledger-account
// window makes its key of eight from the description). Anything else was made in the chart.
bool alsEigenRekeningGemaakt(rix::db::Database& db, Table& r)
{
    // Reads the current record of r, so the caller must have positioned the table on the account
    // first.
    auto veld = [&r](const char* naam) { return r.FieldByName(QString::fromLatin1(naam)); };
    if (veld("Balanswinstverlies")
            ->AsString()
            .trimmed()
            .compare(QLatin1String("Balans"), Qt::CaseInsensitive) != 0)
        return false;
    for (const char* leeg :
         {"SubTotaalrekening", "Aantallen", "Kostenplaatsrekening", "Kostendragerrekening"})
        if (!veld(leeg)->AsString().trimmed().isEmpty())
            return false;
    if (veld("Kostenplaats")->AsInteger() != 0 || veld("Kostendrager")->AsInteger() != 0)
        return false;
    // maakEigenGrootboekrekening copies the relation's Zoekveld1 into this field, and zoekveldVan
    // makes such a key at most six long. A key of seven or more therefore points to an account
    // made elsewhere.
    if (veld("ZoekKode")->AsString().size() > 6)
        return false;
    const QVariant kode = veld("VerdichtingsKode")->Value();
    // Null is settled before the comparison below, because toInt would turn it into 0 and could
    // match a real code 0.
    if (kode.isNull())
        return true;
    for (const QVariant& k : verzamelKodes(db))
        if (k.toInt() == kode.toInt())
            return true;
    return false;
}

} // namespace

EigenRekening eigenRekeningStand(rix::db::Database& db, const QString& nummer)
{
    EigenRekening r;
    r.nummer = nummer;
    Table rekeningen(&db, QStringLiteral("Grtbkrk"));
    rekeningen.Open();
    // When no such account exists, the result goes back with only its number filled in.
    if (!rekeningen.FindKey({nummer}))
        return r;
    r.omschrijving = rekeningen.FieldByName(QStringLiteral("Omschrijving"))->AsString();
    // Taken is the starting point, so each early return below means taken. Only an account that
    // passes all the tests is raised to Overneembaar at the end.
    r.stand = EigenRekening::Stand::Bezet;
    for (const RelatieKenmerken* k :
         {&RelatieKenmerken::debiteur(), &RelatieKenmerken::crediteur()}) {
        // MIN always yields one row: null when no relation books on the account, otherwise the
        // lowest number if several share it. The names are quoted into the statement because only
        // values can be bound.
        const QVariant eigenaar = db.SelectValue(
            QStringLiteral("SELECT MIN(%1) AS n FROM %2 WHERE Tegenrekening = ?")
                .arg(rix::db::Database::quoteName(k->nummerVeld),
                     rix::db::Database::quoteName(rix::db::Database::sqlTableName(k->tabel))),
            {nummer});
        // The owner is stored as ready text, for example "debiteur 1205", which
        // eigenRekeningBezetTekst puts straight into its sentence.
        if (!eigenaar.isNull()) {
            r.eigenaar = (k->soort == Relatiesoort::Debiteur ? QStringLiteral("debiteur ")
                                                             : QStringLiteral("crediteur ")) +
                         eigenaar.toString();
            return r;
        }
    }
    // Mutations, entered lines, journals, VAT codes and the company's own accounts; a
    // relation's default counter account is a chart account too.
    if (rix::data::VerwijderControle::InGebruik(db, QStringLiteral("Grtbkrk"), nummer))
        return r;
    for (const char* tabel : {"Debprs", "Credprs"})
        if (rix::data::Bestaat(db, QString::fromLatin1(tabel), QStringLiteral("Tegenrek2"), nummer))
            return r;
    // The table still stands on the account found by FindKey above, and that is the record being
    // judged.
    if (alsEigenRekeningGemaakt(db, rekeningen))
        r.stand = EigenRekening::Stand::Overneembaar;
    return r;
}

namespace
{

QString soortWoord(const RelatieKenmerken& k)
{
    return k.soort == Relatiesoort::Debiteur ? QStringLiteral("debiteur")
                                             : QStringLiteral("crediteur");
}

QString uitwegen(const RelatieKenmerken& k, const QString& kies)
{
    // The first argument fills both places of %1 and the second fills %2, although %2 comes first
    // in the text. The caller passes "Kies" to open a sentence and "kies" to continue one.
    return QStringLiteral("%2 een ander %1nummer, of vul bij \"Afwijkende grootboekrekening\" "
                          "de rekening in waarop deze %1 moet boeken")
        .arg(soortWoord(k), kies);
}

QString rekeningTekst(const EigenRekening& r)
{
    return QStringLiteral("Grootboekrekening %1 \"%2\"").arg(r.nummer, r.omschrijving);
}

} // namespace

QString eigenRekeningBezetTekst(const RelatieKenmerken& k, const EigenRekening& r)
{
    // An empty owner means that the account is taken for another reason, such as mutations or
    // having been made in the chart, so the text then only says that it is not this relation's
    // account.
    const QString van = r.eigenaar.isEmpty()
                            ? QStringLiteral("geen rekening van deze %1").arg(soortWoord(k))
                            : QStringLiteral("de rekening van ") + r.eigenaar;
    return rekeningTekst(r) + QStringLiteral(" bestaat al en is ") + van + QStringLiteral(".\r") +
           uitwegen(k, QStringLiteral("Kies")) + QStringLiteral(".");
}

QString eigenRekeningOvernameVraag(const RelatieKenmerken& k, const EigenRekening& r)
{
    // The arg call works on the literal alone. The account description is joined on outside it, so
    // a percent sign typed in a description is not taken for a placeholder.
    return rekeningTekst(r) +
           QStringLiteral(" bestaat al, zonder mutaties en zonder debiteur of crediteur.\r"
                          "Wilt u deze rekening voor deze %1 overnemen?\r(Nee: ")
               .arg(soortWoord(k)) +
           uitwegen(k, QStringLiteral("kies")) + QStringLiteral(".)");
}

// aanvDebp may be null; the save then skips the invoicing row everywhere.
RelatieOpslag::RelatieOpslag(const RelatieKenmerken& k, Table& relaties, Table* aanvDebp)
    : k_(k), relaties_(relaties), aanv_(aanvDebp)
{
}

// Changes nothing and stops at the first refusal, so the order of the tests decides which message
// the user sees. The name, accounts and bank numbers come before the relation number.
std::optional<Weigering> RelatieOpslag::controleer(const QString& nummerTekst) const
{
    auto veld = [this](const char* naam) { return relaties_.FieldByName(QString::fromUtf8(naam)); };

    if (k_.naam1Zelf && veld("Naam1")->isEmpty())
        return Weigering{QStringLiteral("U moet naam1 invullen!"), Meldingsoort::Waarschuwing,
                         Pagina::Algemeen, QStringLiteral("Naam1")};

    // Empty is allowed. A filled-in counter account must be numeric and must already exist in the
    // chart, also when the save would go on to make an own account.
    const QString tegen = veld("Tegenrekening")->AsString();
    if (!tegen.isEmpty()) {
        if (!alleenCijfers(tegen))
            return Weigering{QStringLiteral("Tegenrekening moet alleen uit cijfers bestaan."),
                             Meldingsoort::Gewoon, Pagina::Financieel,
                             QStringLiteral("Tegenrekening")};
        auto* db = relaties_.GetDatabase();
        const QVariant n = db->SelectValue(
            QStringLiteral("SELECT COUNT(*) AS n FROM Grtbkrk WHERE RekeningNummer = ?"),
            {tegen.trimmed()});
        if (n.toInt() == 0)
            return Weigering{QStringLiteral("Tegenrekening bestaat niet!"),
                             Meldingsoort::Waarschuwing, Pagina::Financieel,
                             QStringLiteral("Tegenrekening")};
    }

    const QString giro = veld("Postbanknummer")->AsString();
    if (!giro.isEmpty() && !alleenCijfers(giro))
        return Weigering{k_.postbankGeenCijfers, Meldingsoort::Gewoon, Pagina::Financieel,
                         QStringLiteral("Postbanknummer")};

    if (auto w = rekeningOpslaancontrole(k_, veld("Banknummer")->AsString(), Pagina::Financieel,
                                         QStringLiteral("Banknummer")))
        return w;

    // A wrong direct-debit account would go into the direct-debit file.
    if (aanv_ && (aanv_->State() == DataSetState::Insert || aanv_->State() == DataSetState::Edit) &&
        aanv_->FieldByName(QStringLiteral("Incasso"))->AsString().toUpper() == QLatin1String("J"))
        if (auto w = rekeningOpslaancontrole(
                k_, aanv_->FieldByName(QStringLiteral("RekeningNummerIncasso"))->AsString(),
                Pagina::Facturering, QStringLiteral("RekeningNummerIncasso")))
            return w;

    // Spaces alone count as empty. "ZoekEdit" is not a table field but the window's number box,
    // which is where the refusals about the number point.
    if (nummerTekst.trimmed().isEmpty())
        return Weigering{k_.nummerLeeg, Meldingsoort::Informatie, Pagina::Algemeen,
                         QStringLiteral("ZoekEdit")};
    return std::nullopt;
}

std::optional<Weigering>
RelatieOpslag::opslaan(const QString& nummerTekst, bool eigenRekening,
                       const QString& verzamelrekening,
                       const std::function<bool(const QString&)>& overnemen)
{
    // All field checks come before the question about the account and before the transaction, so a
    // refusal here has changed nothing.
    if (auto w = controleer(nummerTekst))
        return w;

    // Read now, because posting ends the Insert state. Only a new relation can get an own account;
    // changing an existing one leaves the chart alone.
    const bool nieuw = relaties_.State() == DataSetState::Insert;
    auto& db = *relaties_.GetDatabase();

    // The own account: free, taken over after the question, or (taken) the typed one kept.
    bool eigen = nieuw && eigenRekening;
    bool overname = false;
    EigenRekening plan;
    bool nummerOk = false;
    // The number is looked up in its plain form: "00123" is checked as account "123". A text such
    // as "12a" skips the account check altogether.
    const int getypt = nummerTekst.trimmed().toInt(&nummerOk);
    if (eigen && nummerOk) { // a number that is none is refused by the post below
        plan = eigenRekeningStand(db, QString::number(getypt));
        const QString afwijkend =
            relaties_.FieldByName(QStringLiteral("Tegenrekening"))->AsString().trimmed();
        // When the number is free, an own account is made and its number replaces any counter
        // account that was typed. The typed one counts only if an account with the relation's
        // number already exists.
        if (plan.stand != EigenRekening::Stand::Vrij) {
            if (!afwijkend.isEmpty()) {
                eigen = false;
            } else if (plan.stand == EigenRekening::Stand::Bezet) {
                return Weigering{eigenRekeningBezetTekst(k_, plan), Meldingsoort::Waarschuwing,
                                 Pagina::Algemeen, QStringLiteral("ZoekEdit")};
            } else if (!overnemen || !overnemen(eigenRekeningOvernameVraag(k_, plan))) {
                // The empty text marks the user's own "no", or a caller that passed no question:
                // there is nothing to report, only the number box to return to. The question is
                // put before the transaction starts, so no lock is held while the user thinks.
                return Weigering{
                    {}, Meldingsoort::Informatie, Pagina::Algemeen, QStringLiteral("ZoekEdit")};
            } else {
                overname = true;
            }
        }
    }
    const bool metAanv =
        aanv_ && (aanv_->State() == DataSetState::Insert || aanv_->State() == DataSetState::Edit);
    // The snapshots are taken before the number and counter account are written into the record,
    // so a restore brings back what was typed and not what the save filled in.
    const Opname relatie = Opname::van(relaties_);
    // The key as it was before this save, needed to find an edited record again if its number was
    // being changed.
    const QVariant oudeSleutel = relaties_.FieldByName(k_.nummerVeld)->Value();
    const Opname aanv = metAanv ? Opname::van(*aanv_) : Opname{};

    bool relatieGepost = false;
    int nummer = 0;
    try {
        rix::db::Transaction t(db);
        if (metAanv)
            aanv_->FieldByName(QStringLiteral("DebiteurNummer"))->SetAsString(nummerTekst);
        relaties_.FieldByName(k_.nummerVeld)->SetAsString(nummerTekst);
        nummer = relaties_.FieldByName(k_.nummerVeld)->AsInteger();
        if (eigen) {
            // Another workstation may have made, named or taken the account since the look
            // above: held, it is looked at again before anything is written.
            const QString eigenNummer = QString::number(nummer);
            rix::data::VerwijderControle::HoudVast(
                db, QStringLiteral("Grtbkrk"), QStringLiteral("RekeningNummer"), eigenNummer, true);
            const EigenRekening nu = eigenRekeningStand(db, eigenNummer);
            // The user's consent holds only for the account that was asked about, and only while
            // it can still be taken over. If it was booked on meanwhile, or appeared after being
            // free at the first look, the save is refused as taken.
            overname = overname && nu.stand == EigenRekening::Stand::Overneembaar &&
                       nu.nummer == plan.nummer;
            if (nu.stand != EigenRekening::Stand::Vrij && !overname)
                return Weigering{eigenRekeningBezetTekst(k_, nu), Meldingsoort::Waarschuwing,
                                 Pagina::Algemeen, QStringLiteral("ZoekEdit")};
            // Written only after the second look. Had it been filled in before a refusal, the next
            // attempt would take it for an account typed by the user.
            relaties_.FieldByName(QStringLiteral("Tegenrekening"))->SetAsString(eigenNummer);
        }
        const QString naam = relaties_.FieldByName(QStringLiteral("Naam1"))->AsString();
        const QString zoek = relaties_.FieldByName(QStringLiteral("Zoekveld1"))->AsString();
        const QVariant btw = relaties_.FieldByName(QStringLiteral("BTW-kode"))->Value();
        // The invoicing row first: posting the debtor moves the detail along with it.
        if (metAanv)
            aanv_->Post();
        relaties_.Post();
        // Tells the handler below which step failed. A duplicate key before this point concerns
        // the relation number, after it the ledger account.
        relatieGepost = true;
        if (eigen)
            maakEigenGrootboekrekening(db, QString::number(nummer), naam, zoek, btw,
                                       verzamelrekening, overname);
        // Last step of the block, so relation, invoicing row and own account are stored together
        // or not at all.
        t.Commit();
    } catch (const rix::db::DatabaseError& e) {
        // Nothing was stored: put both records back as the user typed them.
        const bool dubbel = dynamic_cast<const rix::db::KeyViolationError*>(&e) != nullptr;
        // Example: number 1205 already exists, so the post of the relation fails and the user
        // reads nummerBestaat. Any error other than a duplicate key shows the database's own
        // message.
        QString tekst = !relatieGepost && dubbel ? k_.nummerBestaat : e.message();
        if (relatieGepost && dubbel && eigen) // another workstation made the account first
            tekst = eigenRekeningBezetTekst(k_, eigenRekeningStand(db, QString::number(nummer)));
        // The invoicing row is restored with the same old key, because it carries the relation's
        // number as its own.
        relatie.herstel(relaties_, k_.nummerVeld, oudeSleutel);
        if (metAanv)
            aanv.herstel(*aanv_, QStringLiteral("DebiteurNummer"), oudeSleutel);
        return Weigering{tekst, Meldingsoort::Fout, Pagina::Algemeen, QStringLiteral("ZoekEdit")};
    }
    relaties_.Refresh();
    // Refreshing may move the cursor, so the saved relation is looked up again and the window
    // stays on it.
    relaties_.Locate(k_.nummerVeld, nummer);
    return std::nullopt;
}

// Must run inside the caller's transaction, after the relation has been posted. It throws on a
// database error, and opslaan then undoes the relation as well.
void maakEigenGrootboekrekening(rix::db::Database& db, const QString& nummer, const QString& naam,
                                const QString& zoekveld1, const QVariant& btwKode,
                                const QString& verzamelrekening, bool overnemen)
{
    Table rekeningen(&db, QStringLiteral("Grtbkrk"));
    rekeningen.Open();
    // Not taken over, an account of that number is never used: the append fails on its key.
    const bool bestaat = overnemen && rekeningen.FindKey({nummer});
    // Without a usable collective account both values stay null and are written that way;
    // alsEigenRekeningGemaakt accepts an account without a code.
    QVariant kode, verdichten;
    QString soort;
    if (!verzamelrekening.trimmed().isEmpty() && rekeningen.FindKey({verzamelrekening.trimmed()})) {
        kode = rekeningen.FieldByName(QStringLiteral("VerdichtingsKode"))->Value();
        verdichten = rekeningen.FieldByName(QStringLiteral("Verdichten"))->Value();
        soort = rekeningen.FieldByName(QStringLiteral("Balanswinstverlies"))->AsString().trimmed();
    }
    if (bestaat) {
        // The search for the collective account moved the cursor. Without this second search the
        // edit below would overwrite the collective account.
        rekeningen.FindKey({nummer});
        rekeningen.Edit();
    } else {
        rekeningen.Append();
    }
    // From here a new account and one taken over get the same fields, so a takeover replaces the
    // old description, search key, VAT code and consolidation with those of the relation.
    rekeningen.FieldByName(QStringLiteral("VerdichtingsKode"))->SetValue(kode);
    rekeningen.FieldByName(QStringLiteral("Verdichten"))->SetValue(verdichten);
    rekeningen.FieldByName(QStringLiteral("RekeningNummer"))->SetAsString(nummer);
    rekeningen.FieldByName(QStringLiteral("Omschrijving"))->SetAsString(naam);
    rekeningen.FieldByName(QStringLiteral("ZoekKode"))->SetAsString(zoekveld1);
    rekeningen.FieldByName(QStringLiteral("Balanswinstverlies"))
        ->SetAsString(soort.isEmpty() ? QStringLiteral("Balans") : soort);
    rekeningen.FieldByName(QStringLiteral("BTWKode"))->SetValue(btwKode);
    rekeningen.Post();
}

// ---- delete

namespace
{

// The pairs are handed over once; VoegToe ignores a pair that is already listed.
void meldRelatiesAan()
{
    // The static makes the lambda run at the first call only, and it lists the sources of both
    // kinds at once. "Debop.DmDebnr" is split at the first dot into table "Debop" and field
    // "DmDebnr".
    static const bool aangemeld = [] {
        for (const RelatieKenmerken* r :
             {&RelatieKenmerken::debiteur(), &RelatieKenmerken::crediteur()})
            for (const QString& bron : r->inGebruikIn)
                rix::data::VerwijderControle::VoegToe(r->tabel,
                                                      bron.section(QLatin1Char('.'), 0, 0),
                                                      bron.section(QLatin1Char('.'), 1));
        return true;
    }();
    Q_UNUSED(aangemeld);
}

} // namespace

// Only looks and holds nothing, so the answer can be out of date a moment later. verwijderRelatie
// therefore does its own check when it deletes.
bool relatieInGebruik(rix::db::Database& db, const RelatieKenmerken& k, int nummer)
{
    meldRelatiesAan();
    return rix::data::VerwijderControle::InGebruik(db, k.tabel, nummer).has_value();
}

QString inGebruikTekst(int nummer)
{
    return QStringLiteral("Nummer ") + QString::number(nummer) +
           QStringLiteral(" is nog in gebruik en kan niet worden verwijderd.");
}

std::optional<Weigering> verwijderRelatie(const RelatieKenmerken& k, Table& relaties,
                                          bool metAanvDebp)
{
    auto& db = *relaties.GetDatabase();
    // The current record is the one deleted, so the caller must have positioned the table on it.
    // The number is read beforehand because the detail delete and the refusal text both need it.
    const int nummer = relaties.FieldByName(k.nummerVeld)->AsInteger();
    meldRelatiesAan();
    // held, looked up and deleted in one transaction: a booking saved meanwhile either came
    // first (in use) or finds the relation gone
    const bool inGebruik =
        rix::data::VerwijderControle::VerwijderVrij(db, k.tabel, k.nummerVeld, nummer, [&] {
            // The invoicing row goes first, while the relation it belongs to still exists. The
            // table test lets the deletion go through in a database without AanvDebp.
            if (metAanvDebp && db.TableExists(QStringLiteral("AanvDebp")))
                db.Execute(QStringLiteral("DELETE FROM AanvDebp WHERE DebiteurNummer = ?"),
                           {nummer});
            relaties.Delete();
        }).has_value();
    // A result from VerwijderVrij means the number is still used somewhere; it becomes a refusal.
    // A database error is not caught here and reaches the caller.
    if (inGebruik)
        return Weigering{inGebruikTekst(nummer), Meldingsoort::Informatie, Pagina::Algemeen,
                         QStringLiteral("ZoekEdit")};
    return std::nullopt;
}

} // namespace rix::masterdata
