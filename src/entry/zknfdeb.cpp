/*
 * Searches the open invoices of one relation, on top of the general search form. zknfdebInstelling
 * describes the columns, the message and the query; ZetRelatie sets the relation, PasFilterToe
 * narrows the list by the typed description, and Teruggeven copies the current row into the result
 * fields. FaktuurZoekToets is a free function that the two-page invoice search uses for its keys.
 */
#include "entry/zknfdeb.h"

#include "data/hoofddm.h"
#include "entry/zknfdeb_regels.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TZoekenFaktuurDebiteurenForm* ZoekenFaktuurDebiteurenForm = nullptr;

using rix::entry::OpenPostenLijst;

namespace
{

rix::dialogs::ZoekStamInstelling zknfdebInstelling()
{
    rix::dialogs::ZoekStamInstelling z;
    z.Caption = QStringLiteral("Een faktuur zoeken");
    auto kolom = [](const char* veld, const char* titel = nullptr) {
        return rix::ui::Column{QString::fromLatin1(veld),
                               titel ? QString::fromLatin1(titel) : QString()};
    };
    z.Kolommen = {kolom("Faktnr"),
                  kolom("FaktDat", "Faktdat"),
                  kolom("Omschrijving"),
                  kolom("bedragV", "Bedr. vr. val."),
                  kolom("BetBedragV", "Bet.bedr.vr.val."),
                  kolom("OpenStaanBedragV", "Opst.bedr.vr.val."),
                  kolom("bedragNL", "Bedr."),
                  kolom("BetBedragNL", "Bet.Bedr."),
                  kolom("OpenStaanBedragNL", "Opst.bedr."),
                  kolom("Valutakode", "Val.kd"),
                  kolom("Koers")};
    z.Melding = rix::entry::GeenFaktuurGeselecteerd;
    z.Data = [](QObject* eigenaar) {
        auto* q = new rix::db::Query(
            Hoofddatamodule->RixDatabase,
            rix::entry::OpenPostenSql(rix::data::Zijde::Debiteur, OpenPostenLijst::AlleOpRelatie),
            eigenaar);
        q->SetName(QStringLiteral("ZoekFakDebCredQuery"));
        rix::entry::VoegBerekendeKolommenToe(*q, true);
        return q;
    };
    return z;
}

} // namespace

TZoekenFaktuurDebiteurenForm::TZoekenFaktuurDebiteurenForm(QWidget* parent)
    : TZoekenStamForm(zknfdebInstelling(), parent)
{
    // The cast relies on the Data function in zknfdebInstelling making a Query; another kind of
    // data set there would make it undefined.
    ZoekFakDebCredQuery = static_cast<rix::db::Query*>(ZoekData);
    ZoekFakDebCredDS = ZoekDS;
    rix::entry::ZetWeergave(*ZoekFakDebCredQuery);
    DebiteurenCrediteurenDBGrid = DBGrid1;
    DebiteurenCrediteurenDBGrid->setObjectName(QStringLiteral("DebiteurenCrediteurenDBGrid"));

    // the relation above the search edit
    DebCredDBText = new rix::ui::DBText(ZoekPanel);
    DebCredDBText->setObjectName(QStringLiteral("DebCredDBText"));
    DebCredDBText->setDataSource(ZoekFakDebCredDS);
    DebCredDBText->setDataField(QStringLiteral("DebCredGegev"));
    ZoekPanelLayout->addWidget(DebCredDBText);
    OmschrijvingEdit =
        ZoekEditToevoegen(QStringLiteral("OmschrijvingEdit"), QStringLiteral("Omschrijving"), 30);
    resize(760, 420);
}

void TZoekenFaktuurDebiteurenForm::ZetRelatie(rix::data::Zijde zijde, qint64 relatie)
{
    // Inside this member the bare name would find the member itself, so the rules' function is
    // called with its namespace. The display is set again after each change of relation.
    rix::entry::ZetRelatie(*ZoekFakDebCredQuery, zijde, relatie);
    rix::entry::ZetWeergave(*ZoekFakDebCredQuery);
}

void TZoekenFaktuurDebiteurenForm::FormShow()
{
    if (ZoekFakDebCredQuery->Active())
        ZoekFakDebCredQuery->Refresh();
    TZoekenStamForm::FormShow();
}

void TZoekenFaktuurDebiteurenForm::PasFilterToe()
{
    // The filter and its on/off switch are separate settings, so both are kept: ZetFilter may have
    // changed either before the error comes, and the handler puts back the pair.
    const rix::db::Filter vorig = ZoekFakDebCredQuery->GetFilter();
    const bool vorigAan = ZoekFakDebCredQuery->Filtered();
    try {
        ZetFilter(rix::entry::OmschrijvingFilter(OmschrijvingEdit->text()));
    } catch (const rix::db::DatabaseError&) {
        // the list keeps its previous filter
        ZoekFakDebCredQuery->SetFilter(vorig);
        ZoekFakDebCredQuery->SetFiltered(vorigAan);
        rix::ui::MessageDlg(QStringLiteral("U typt ongeldige waarde(n) in."),
                            rix::ui::MsgType::Warning);
    }
}

// A key set to 0 is used up; this happens before the action, which in the two-page search closes
// the form. Down on an open list calls Next and leaves 0; with lijst null or closed, key stays
// Key_Down for the caller.
void rix::entry::FaktuurZoekToets(int& key, rix::db::DataSet* lijst,
                                  const std::function<void()>& selecteren,
                                  const std::function<void()>& afsluiten)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        selecteren();
        return;
    case Qt::Key_Escape:
        key = 0;
        afsluiten();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (lijst && lijst->Active()) {
            key == Qt::Key_Up ? lijst->Prior() : lijst->Next();
            key = 0;
        }
        return;
    default:
        return;
    }
}

// The passed value is not needed, as everything comes from the query. On false the result fields
// keep what they had.
bool TZoekenFaktuurDebiteurenForm::Teruggeven(const QVariant&)
{
    const auto g = rix::entry::LeesGekozen(*ZoekFakDebCredQuery, QStringLiteral("Faktnr"));
    if (!g)
        return false;
    GekozenFaktuurnummer = int(g->faktuurnummer);
    OpenstaandBedragV = g->openstaandV;
    GekozenKoers = g->koers;
    GekozenValutakode = g->valutakode;
    return true;
}

void TZoekenFaktuurDebiteurenForm::FormClose(rix::ui::CloseAction& action)
{
    ZoekFakDebCredQuery->SetFilter({});
    ZoekFakDebCredQuery->SetFiltered(false);
    ZoekFakDebCredQuery->Close();
    // The form is freed after closing, unlike the two-page search, so its result fields must be
    // read before that.
    action = rix::ui::CloseAction::Free;
}
