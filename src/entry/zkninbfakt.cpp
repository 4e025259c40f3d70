#include "entry/zkninbfakt.h"

#include "data/hoofddm.h"
#include "entry/zkninbfakt_regels.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TZoekeninboekenFaktuurForm::TZoekeninboekenFaktuurForm(const FaktuurLid& lid, QWidget* parent)
    : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Mutatie zoeken"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    THoofddatamodule& dm = *Hoofddatamodule;
    ZoekmutatieQuery = new rix::db::Query(dm.RixDatabase, MutatieZoekSql(lid), this);
    rix::db::Table& batch = lid.Batch(dm);
    for (const char* p : {"Dagboekkode", "Boekjaar", "Periode"})
        ZoekmutatieQuery->ParamByName(QLatin1String(p))
            ->SetValue(batch.Active() && !batch.IsEmpty()
                           ? batch.FieldByName(QLatin1String(p))->Value()
                           : QVariant(0));
    ds_ = new rix::ui::DataSource(ZoekmutatieQuery, this);
    ds_->AutoEdit = false;

    auto* layout = new QVBoxLayout(this);
    auto* zoek = new QHBoxLayout;
    layout->addLayout(zoek);
    zoek->addWidget(new QLabel(QStringLiteral("Zoekveld"), this));
    OmschrijvingEdit = new QLineEdit(this);
    OmschrijvingEdit->setObjectName(QStringLiteral("OmschrijvingEdit"));
    OmschrijvingEdit->setMaxLength(6);
    rix::ui::setUpperCase(OmschrijvingEdit, true);
    zoek->addWidget(OmschrijvingEdit);
    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(ds_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<rix::ui::Column> kolommen{
        {QStringLiteral("Mutatienr"), QStringLiteral("Mutnr."), 50},
        {QLatin1String(lid.relatieVeld), lid.nummerTitel, 60},
        {QStringLiteral("Naam1"), QStringLiteral("Naam"), 200},
        {QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld"), 60},
        {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 160},
        {QStringLiteral("Faktuurnummer"), QStringLiteral("Fakt.nr"), 70},
        {QStringLiteral("BedragNL"), QStringLiteral("Bedrag"), 80}};
    for (rix::ui::Column& k : kolommen)
        k.ReadOnly = true;
    DBGrid1->setColumns(kolommen);
    layout->addWidget(DBGrid1);
    auto* knoppen = new QHBoxLayout;
    layout->addLayout(knoppen);
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(ds_);
    knoppen->addWidget(DBNavigator1);
    SelecterenBitBtn = new QPushButton(QStringLiteral("  &Selecteren"), this);
    SelecterenBitBtn->setObjectName(QStringLiteral("SelecterenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    knoppen->addWidget(SelecterenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    connect(SelecterenBitBtn, &QPushButton::clicked, this, [this] { SelecterenBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { AfsluitenBitBtnClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SelecterenBitBtnClick(); });
    connect(OmschrijvingEdit, &QLineEdit::textChanged, this, [this] { OmschrijvingEditChange(); });

    ZoekmutatieQuery->Open();

    // wide enough for all seven columns, as the receipt dialog is
    int breedte = 80; // row indicator, frame and margins
    for (const rix::ui::Column& k : kolommen)
        breedte += k.Width;
    resize(breedte, 360);
}

TZoekeninboekenFaktuurForm::~TZoekeninboekenFaktuurForm() = default;

void TZoekeninboekenFaktuurForm::FormShow()
{
    ZoekmutatieQuery->Refresh();
    OmschrijvingEditChange();
    OmschrijvingEdit->setFocus();
}

void TZoekeninboekenFaktuurForm::OmschrijvingEditChange()
{
    // the typed text only reaches the query as a bound value of the predicate
    const rix::db::Filter f = MutatieZoekFilter(OmschrijvingEdit->text());
    ZoekmutatieQuery->SetFilter(f);
    ZoekmutatieQuery->SetFiltered(!f.IsEmpty());
    ZoekmutatieQuery->First();
}

void TZoekeninboekenFaktuurForm::SelecterenBitBtnClick()
{
    if (ZoekmutatieQuery->IsEmpty() ||
        ZoekmutatieQuery->FieldByName(QStringLiteral("Mutatienr"))->isEmpty()) {
        rix::ui::MessageDlg(QStringLiteral("Er is geen mutatienummer geselecteerd"),
                            rix::ui::MsgType::Information);
        return;
    }
    Mutatienummer = ZoekmutatieQuery->FieldByName(QStringLiteral("Mutatienr"))->AsInteger();
    Geselecteerd = true;
    accept();
}

void TZoekeninboekenFaktuurForm::AfsluitenBitBtnClick()
{
    Geselecteerd = false;
    reject();
}

void TZoekeninboekenFaktuurForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    switch (key) {
    case Qt::Key_Escape:
        key = 0;
        AfsluitenBitBtnClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        SelecterenBitBtnClick();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (sender == OmschrijvingEdit) {
            DBNavigator1->BtnClick(key == Qt::Key_Up ? rix::ui::DBNavigator::nbPrior
                                                     : rix::ui::DBNavigator::nbNext);
            key = 0;
            return;
        }
        break;
    default:
        break;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

void TZoekeninboekenFaktuurForm::FormClose(rix::ui::CloseAction& action)
{
    ZoekmutatieQuery->SetFiltered(false);
    ZoekmutatieQuery->SetFilter({});
    ZoekmutatieQuery->Close();
    action = rix::ui::CloseAction::Free;
}
