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

TZoekenFaktuurDebiteurenForm::TZoekenFaktuurDebiteurenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Een faktuur zoeken"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    ZoekFakDebCredQuery = new rix::db::Query(
        Hoofddatamodule->RixDatabase,
        rix::entry::OpenPostenSql(rix::data::Zijde::Debiteur, OpenPostenLijst::AlleOpRelatie),
        this);
    ZoekFakDebCredQuery->SetName(QStringLiteral("ZoekFakDebCredQuery"));
    rix::entry::VoegBerekendeKolommenToe(*ZoekFakDebCredQuery, true);
    ZoekFakDebCredDS = new rix::ui::DataSource(ZoekFakDebCredQuery, this);

    auto* hoofd = new QVBoxLayout(this);
    DebCredDBText = new rix::ui::DBText(this);
    DebCredDBText->setObjectName(QStringLiteral("DebCredDBText"));
    DebCredDBText->setDataSource(ZoekFakDebCredDS);
    DebCredDBText->setDataField(QStringLiteral("DebCredGegev"));
    hoofd->addWidget(DebCredDBText);

    auto* rij = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Omschrijving"), this);
    OmschrijvingEdit = new QLineEdit(this);
    OmschrijvingEdit->setObjectName(QStringLiteral("OmschrijvingEdit"));
    OmschrijvingEdit->setMaxLength(30);
    rix::ui::setUpperCase(OmschrijvingEdit, true);
    label->setBuddy(OmschrijvingEdit);
    rij->addWidget(label);
    rij->addWidget(OmschrijvingEdit, 1);
    hoofd->addLayout(rij);
    connect(OmschrijvingEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(OmschrijvingEdit, [this] { OmschrijvingEditChange(); }); });

    DebiteurenCrediteurenDBGrid = new rix::ui::DBGrid(this);
    DebiteurenCrediteurenDBGrid->setObjectName(QStringLiteral("DebiteurenCrediteurenDBGrid"));
    DebiteurenCrediteurenDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DebiteurenCrediteurenDBGrid->setDataSource(ZoekFakDebCredDS);
    hoofd->addWidget(DebiteurenCrediteurenDBGrid, 1);
    connect(DebiteurenCrediteurenDBGrid, &QTableView::doubleClicked, this, [this] {
        rix::ui::guarded(DebiteurenCrediteurenDBGrid, [this] { SelecterenBitBtnClick(); });
    });

    auto* knoppen = new QHBoxLayout;
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(ZoekFakDebCredDS);
    knoppen->addWidget(DBNavigator1);
    knoppen->addStretch();
    SelecterenBitBtn = new QPushButton(QStringLiteral("  &Selecteren"), this);
    SelecterenBitBtn->setObjectName(QStringLiteral("SelecterenBitBtn"));
    SelecterenBitBtn->setDefault(true);
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    knoppen->addWidget(SelecterenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(SelecterenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(SelecterenBitBtn, [this] { SelecterenBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfsluitenBitBtn, [this] { AfsluitenBitBtnClick(); }); });

    ZoekFakDebCredQuery->Open();
    rix::entry::ZetWeergave(*ZoekFakDebCredQuery);
    auto kolom = [](const char* veld, const char* titel = nullptr) {
        rix::ui::Column c{QString::fromLatin1(veld),
                          titel ? QString::fromLatin1(titel) : QString()};
        c.ReadOnly = true;
        return c;
    };
    DebiteurenCrediteurenDBGrid->setColumns(
        {kolom("Faktnr"), kolom("FaktDat", "Faktdat"), kolom("Omschrijving"),
         kolom("bedragV", "Bedr. vr. val."), kolom("BetBedragV", "Bet.bedr.vr.val."),
         kolom("OpenStaanBedragV", "Opst.bedr.vr.val."), kolom("bedragNL", "Bedr."),
         kolom("BetBedragNL", "Bet.Bedr."), kolom("OpenStaanBedragNL", "Opst.bedr."),
         kolom("Valutakode", "Val.kd"), kolom("Koers")});
    resize(760, 420);
}

TZoekenFaktuurDebiteurenForm::~TZoekenFaktuurDebiteurenForm() = default;

void TZoekenFaktuurDebiteurenForm::ZetRelatie(rix::data::Zijde zijde, qint64 relatie)
{
    rix::entry::ZetRelatie(*ZoekFakDebCredQuery, zijde, relatie);
    rix::entry::ZetWeergave(*ZoekFakDebCredQuery);
}

void TZoekenFaktuurDebiteurenForm::FormShow()
{
    if (ZoekFakDebCredQuery->Active())
        ZoekFakDebCredQuery->Refresh();
    OmschrijvingEditChange();
    OmschrijvingEdit->setFocus();
}

void TZoekenFaktuurDebiteurenForm::OmschrijvingEditChange()
{
    const rix::db::Filter vorig = ZoekFakDebCredQuery->GetFilter();
    const bool vorigAan = ZoekFakDebCredQuery->Filtered();
    try {
        const rix::db::Filter f = rix::entry::OmschrijvingFilter(OmschrijvingEdit->text());
        ZoekFakDebCredQuery->SetFilter(f);
        ZoekFakDebCredQuery->SetFiltered(!f.IsEmpty());
    } catch (const rix::db::DatabaseError&) {
        // the list keeps its previous filter
        ZoekFakDebCredQuery->SetFilter(vorig);
        ZoekFakDebCredQuery->SetFiltered(vorigAan);
        rix::ui::MessageDlg(QStringLiteral("U typt ongeldige waarde(n) in."),
                            rix::ui::MsgType::Warning);
    }
}

void FaktuurZoekToets(int& key, rix::db::DataSet* lijst, const std::function<void()>& selecteren,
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

void TZoekenFaktuurDebiteurenForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    FaktuurZoekToets(
        key, sender == OmschrijvingEdit ? ZoekFakDebCredQuery : nullptr,
        [this] { SelecterenBitBtnClick(); }, [this] { AfsluitenBitBtnClick(); });
}

void TZoekenFaktuurDebiteurenForm::SelecterenBitBtnClick()
{
    Geselecteerd = false;
    if (const auto g = rix::entry::LeesGekozen(*ZoekFakDebCredQuery, QStringLiteral("Faktnr"))) {
        GekozenFaktuurnummer = int(g->faktuurnummer);
        OpenstaandBedragV = g->openstaandV;
        GekozenKoers = g->koers;
        GekozenValutakode = g->valutakode;
        Geselecteerd = true;
    } else {
        rix::ui::MessageDlg(rix::entry::GeenFaktuurGeselecteerd, rix::ui::MsgType::Information);
    }
    close();
}

void TZoekenFaktuurDebiteurenForm::AfsluitenBitBtnClick()
{
    Geselecteerd = false;
    GekozenFaktuurnummer = 0;
    close();
}

void TZoekenFaktuurDebiteurenForm::FormClose(rix::ui::CloseAction& action)
{
    ZoekFakDebCredQuery->SetFilter({});
    ZoekFakDebCredQuery->SetFiltered(false);
    ZoekFakDebCredQuery->Close();
    action = rix::ui::CloseAction::Free;
}
