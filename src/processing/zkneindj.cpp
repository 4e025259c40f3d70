#include "processing/zkneindj.h"

#include "data/hoofddm.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using rix::db::F;

using rix::ui::named;

namespace
{
rix::db::Filter balansrekeningen()
{
    return F(QStringLiteral("Balanswinstverlies")).EqualsNoCase(QStringLiteral("Balans"));
}
} // namespace

TEindeJaarsProgrammaZoekenGrootboekrekeningForm::TEindeJaarsProgrammaZoekenGrootboekrekeningForm(
    QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("EindeJaarsProgrammaZoekenGrootboekrekeningForm"));
    setWindowTitle(QStringLiteral("Rekeningnummer zoeken"));

    GrootboekTable =
        new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("Grtbkrk.DB"), this);
    GrootboekTable->setObjectName(QStringLiteral("GrootboekTable"));
    GrootboekDS = new rix::ui::DataSource(GrootboekTable, this);

    auto* groep = named(new QGroupBox(QStringLiteral("Zoeken op"), this), "RadioGroup1");
    auto* raster = new QGridLayout(groep);
    ZoekkodeRadioButton =
        named(new QRadioButton(QStringLiteral("Zoekkode"), groep), "ZoekkodeRadioButton");
    OmschrijvingRadioButton =
        named(new QRadioButton(QStringLiteral("Omschrijving"), groep), "OmschrijvingRadioButton");
    NummerRadioButton =
        named(new QRadioButton(QStringLiteral("Nummer"), groep), "NummerRadioButton");
    ZoekkodeEdit = named(new QLineEdit(groep), "ZoekkodeEdit");
    ZoekkodeEdit->setMaxLength(8);
    OmschrijvingEdit = named(new QLineEdit(groep), "OmschrijvingEdit");
    OmschrijvingEdit->setMaxLength(30);
    NummerEdit = named(new QLineEdit(groep), "NummerEdit");
    NummerEdit->setMaxLength(8);
    int rij = 0;
    for (auto [knop, edit] : {std::pair{ZoekkodeRadioButton, ZoekkodeEdit},
                              {OmschrijvingRadioButton, OmschrijvingEdit},
                              {NummerRadioButton, NummerEdit}}) {
        rix::ui::setUpperCase(edit, true);
        raster->addWidget(knop, rij, 0);
        raster->addWidget(edit, rij++, 1);
        connect(knop, &QRadioButton::clicked, this, [this] { RadioGroupClick(); });
        connect(edit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    }

    DBGrid1 = named(new rix::ui::DBGrid(this), "DBGrid1");
    DBGrid1->setDataSource(GrootboekDS);
    rix::ui::Column nummer{QStringLiteral("RekeningNummer"), QStringLiteral("Rekeningnummer"), 90};
    rix::ui::Column omschrijving{QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"),
                                 220};
    rix::ui::Column zoekkode{QStringLiteral("ZoekKode"), QStringLiteral("Zoekkode"), 80};
    DBGrid1->setColumns({nummer, omschrijving, zoekkode});
    DBGrid1->setEditing(false);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SelecterenBitBtnClick(); });

    SelecterenBitBtn =
        named(new QPushButton(QStringLiteral("&Selecteren"), this), "SelecterenBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    connect(SelecterenBitBtn, &QPushButton::clicked, this, [this] { SelecterenBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(SelecterenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groep);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(knoppen);
    resize(460, 420);

    ZoekkodeRadioButton->setChecked(true);
    RadioGroupClick();
    GrootboekTable->Open();
}

TEindeJaarsProgrammaZoekenGrootboekrekeningForm::~TEindeJaarsProgrammaZoekenGrootboekrekeningForm()
{
    GrootboekTable->Close();
}

QLineEdit* TEindeJaarsProgrammaZoekenGrootboekrekeningForm::gekozenEdit() const
{
    if (NummerRadioButton->isChecked())
        return NummerEdit;
    return OmschrijvingRadioButton->isChecked() ? OmschrijvingEdit : ZoekkodeEdit;
}

QString TEindeJaarsProgrammaZoekenGrootboekrekeningForm::gekozenVeld() const
{
    if (NummerRadioButton->isChecked())
        return QStringLiteral("RekeningNummer");
    return OmschrijvingRadioButton->isChecked() ? QStringLiteral("Omschrijving")
                                                : QStringLiteral("ZoekKode");
}

void TEindeJaarsProgrammaZoekenGrootboekrekeningForm::RadioGroupClick()
{
    QLineEdit* gekozen = gekozenEdit();
    for (QLineEdit* e : {ZoekkodeEdit, OmschrijvingEdit, NummerEdit}) {
        e->setEnabled(e == gekozen);
        if (e != gekozen)
            e->clear();
    }
    if (NummerRadioButton->isChecked())
        GrootboekTable->SetIndexFieldNames(QStringLiteral("RekeningNummer"));
    else
        GrootboekTable->SetIndexName(QStringLiteral("OmschrijvingIndex"));
    EditChange();
    gekozen->setFocus();
}

void TEindeJaarsProgrammaZoekenGrootboekrekeningForm::EditChange()
{
    const QString tekst = gekozenEdit()->text();
    rix::db::Filter filter = balansrekeningen();
    if (!tekst.isEmpty())
        filter = F(gekozenVeld()).StartsWith(tekst, rix::db::CaseInsensitive) && filter;
    GrootboekTable->SetFilter(filter);
    GrootboekTable->SetFiltered(true);
}

void TEindeJaarsProgrammaZoekenGrootboekrekeningForm::SelecterenBitBtnClick()
{
    if (!GrootboekTable->Active() || GrootboekTable->IsEmpty()) {
        rix::ui::MessageDlg(QStringLiteral("Er is geen rekeningnummer geselecteerd"),
                            rix::ui::MsgType::Information);
        return;
    }
    Rekeningnummer = GrootboekTable->FieldByName(QStringLiteral("RekeningNummer"))->AsString();
    accept();
}

void TEindeJaarsProgrammaZoekenGrootboekrekeningForm::FormKeyDown(QObject* sender, int& key,
                                                                  Qt::KeyboardModifiers shift)
{
    const bool inEdit =
        sender == ZoekkodeEdit || sender == OmschrijvingEdit || sender == NummerEdit;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (inEdit) {
            if (key == Qt::Key_Up)
                GrootboekTable->Prior();
            else
                GrootboekTable->Next();
            key = 0;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SelecterenBitBtnClick();
        key = 0;
        break;
    case Qt::Key_Escape:
        close();
        key = 0;
        break;
    default:
        Form::FormKeyDown(sender, key, shift);
    }
}

void TEindeJaarsProgrammaZoekenGrootboekrekeningForm::FormClose(rix::ui::CloseAction& action)
{
    GrootboekTable->SetFiltered(false);
    GrootboekTable->SetIndexFieldNames(QStringLiteral("RekeningNummer"));
    GrootboekTable->Close();
    Form::FormClose(action);
}
