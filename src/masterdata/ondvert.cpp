#include "masterdata/ondvert.h"

#include "data/hoofddm.h"
#include "data/verwijdercontrole.h"
#include "dialogs/zknalg.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TOnderhoudvertegenwoordigerForm* OnderhoudvertegenwoordigerForm = nullptr;

using rix::db::DataSetState;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

namespace
{
const QString KodeVeld = QStringLiteral("Kode");
} // namespace

TOnderhoudvertegenwoordigerForm::TOnderhoudvertegenwoordigerForm(QWidget* parent)
    : rix::ui::MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudvertegenwoordigerForm"));
    setWindowTitle(QStringLiteral("Onderhoud vertegenwoordiger"));
    setProperty("helpContext", 113);
    setInstanceVariable(OnderhoudvertegenwoordigerForm);

    VertegenwoordigerTable =
        new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("Vertegnw.db"), this);
    VertegenwoordigerTable->setObjectName(QStringLiteral("VertegenwoordigerTable"));
    VertegenwoordigerDS = new rix::ui::DataSource(VertegenwoordigerTable, this);
    setMaintainedSource(VertegenwoordigerDS);

    Searchpanel = named(new QWidget(this), "Searchpanel");
    auto* zoekLayout = new QHBoxLayout(Searchpanel);
    zoekLayout->addWidget(new QLabel(QStringLiteral("Kode"), Searchpanel));
    ZoekEdit = named(new QLineEdit(Searchpanel), "ZoekEdit");
    ZoekEdit->setMaxLength(2);
    zoekLayout->addWidget(ZoekEdit);
    zoekLayout->addStretch();
    CodeDBEdit = named(new rix::ui::DBEdit(Searchpanel), "CodeDBEdit");
    CodeDBEdit->setDataSource(VertegenwoordigerDS);
    CodeDBEdit->setDataField(KodeVeld);
    CodeDBEdit->hide();

    GegevensPanel = named(new QWidget(this), "GegevensPanel");
    auto* gegevens = new QGridLayout(GegevensPanel);
    gegevens->addWidget(new QLabel(QStringLiteral("Naam"), GegevensPanel), 0, 0);
    NaamDBEdit = named(new rix::ui::DBEdit(GegevensPanel), "NaamDBEdit");
    NaamDBEdit->setDataSource(VertegenwoordigerDS);
    NaamDBEdit->setDataField(QStringLiteral("Naam"));
    NaamDBEdit->setMinimumWidth(240);
    gegevens->addWidget(NaamDBEdit, 0, 1);

    auto knop = [this](const char* name, const char* tekst, const char* hint) {
        auto* b = named(new QPushButton(QString::fromUtf8(tekst), this), name);
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    ZoekenBitBtn = knop("ZoekenBitBtn", "&Zoeken", nullptr);
    InvoegenBitBtn = knop("InvoegenBitBtn", "&Nieuw", "Nieuwe record toevoegen");
    WijzigenBitBtn = knop("WijzigenBitBtn", "&Wijzigen", "Record wijzigen");
    VerwijderenBitBtn = knop("VerwijderenBitBtn", "&Verwijderen", "Record verwijderen");
    OpslaanBitBtn = knop("OpslaanBitBtn", "&Opslaan", "Record opslaan");
    AnnulerenBitBtn = knop("AnnulerenBitBtn", "&Annuleren", "Bewerkingen op record annuleren");
    AfsluitenBitBtn = knop("AfsluitenBitBtn", "&Afsluiten", "Afsluiten");
    DBNavigator1 = named(new rix::ui::DBNavigator(this), "DBNavigator1");

    auto* links = new QVBoxLayout;
    links->addWidget(Searchpanel);
    links->addWidget(GegevensPanel);
    links->addStretch();
    auto* knoppen = new QVBoxLayout;
    for (QPushButton* b : {ZoekenBitBtn, InvoegenBitBtn, WijzigenBitBtn, VerwijderenBitBtn,
                           OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    knoppen->addWidget(DBNavigator1);
    knoppen->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(links, 1);
    layout->addLayout(knoppen);

    rix::ui::MaintenanceControls c;
    c.searchEdit = Searchpanel;
    c.dataWidgets = {GegevensPanel};
    c.search = ZoekenBitBtn;
    c.insert = InvoegenBitBtn;
    c.change = WijzigenBitBtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DBNavigator1;
    escCancelsAtOnce = true;
    refuseCloseWhileEditing = false;
    setControls(c);

    // The buttons follow the table, whatever moved it.
    auto volg = [this] { SetButtonStates(); };
    connect(VertegenwoordigerTable, &rix::db::DataSet::stateChanged, this, volg);
    connect(VertegenwoordigerTable, &rix::db::DataSet::scrolled, this, volg);
    connect(VertegenwoordigerTable, &rix::db::DataSet::dataSetChanged, this, volg);
    // Key mirror: the search edit shows the record's number.
    connect(CodeDBEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { ZoekEdit->setText(t); });
    connect(ZoekEdit, &QLineEdit::textChanged, this, [this] {
        if (zoekEditVolgt_)
            rix::ui::guarded(this, [this] { ZoekEditChange(); });
    });
    FormCreate();
}

TOnderhoudvertegenwoordigerForm::~TOnderhoudvertegenwoordigerForm()
{
    VertegenwoordigerTable->Close();
}

void TOnderhoudvertegenwoordigerForm::FormCreate()
{
    // opening does not locate
    zoekEditVolgt_ = false;
    VertegenwoordigerTable->Open();
    zoekEditVolgt_ = true;
    ZoekEditChange();
    SetButtonStates();
}

void TOnderhoudvertegenwoordigerForm::SetButtonStates()
{
    const DataSetState s = VertegenwoordigerTable->State();
    const rix::ui::EditMode m = s == DataSetState::Insert ? rix::ui::EditMode::New
                                : s == DataSetState::Edit ? rix::ui::EditMode::Change
                                                          : rix::ui::EditMode::Browse;
    setMode(m);
}

void TOnderhoudvertegenwoordigerForm::ModeChanged()
{
    WijzigenBitBtn->setEnabled(!editing() && VertegenwoordigerTable->Active() &&
                               !VertegenwoordigerTable->IsEmpty());
}

void TOnderhoudvertegenwoordigerForm::ZoekEditChange()
{
    rix::db::Table& t = *VertegenwoordigerTable;
    const QString tekst = ZoekEdit->text();
    switch (t.State()) {
    case DataSetState::Browse: {
        bool getal = false;
        const int kode = tekst.toInt(&getal);
        // a number that is not there empties the name on screen, not in the record
        if (!getal || !t.Locate(KodeVeld, kode))
            NaamDBEdit->setText(QString());
        break;
    }
    case DataSetState::Insert: {
        bool getal = false;
        const int kode = tekst.toInt(&getal);
        if (getal)
            t.FieldByName(KodeVeld)->SetAsInteger(kode);
        else
            t.FieldByName(KodeVeld)->Clear();
        break;
    }
    default:
        break;
    }
}

void TOnderhoudvertegenwoordigerForm::ZoekEditExit()
{
    if (VertegenwoordigerTable->State() == DataSetState::Insert) {
        NaamDBEdit->setFocus();
        return;
    }
    if (VertegenwoordigerTable->Active())
        ZoekEdit->setText(VertegenwoordigerTable->FieldByName(KodeVeld)->AsString());
}

void TOnderhoudvertegenwoordigerForm::InvoegenBitBtnClick()
{
    if (editing())
        return;
    beginNew();
    ZoekEdit->setFocus();
}

void TOnderhoudvertegenwoordigerForm::WijzigenBitBtnClick()
{
    if (editing())
        return;
    rix::db::Table& t = *VertegenwoordigerTable;
    const QString tekst = ZoekEdit->text();
    bool getal = false;
    const int kode = tekst.toInt(&getal);
    if (t.IsEmpty() || !getal || !t.Locate(KodeVeld, kode)) {
        if (MessageDlg(QStringLiteral("Opgegeven kode bestaat niet!\r\rWilt u een nieuwe "
                                      "vertegenwoodiger toevoegen?"),
                       MsgType::Information, Buttons::YesNo) != Button::Yes)
            return;
        beginNew();
        zoekEditVolgt_ = false; // the mirror would empty the typed number
        ZoekEdit->setText(tekst);
        zoekEditVolgt_ = true;
        ZoekEditChange();
        NaamDBEdit->setFocus();
        return;
    }
    beginChange();
    NaamDBEdit->setFocus();
}

void TOnderhoudvertegenwoordigerForm::OpslaanBitBtnClick()
{
    if (!editing())
        return;
    rix::ui::HourGlass wacht;
    // A refused save keeps what was typed: the user corrects the number and saves again.
    if (ZoekEdit->text() == QLatin1String("0")) {
        rix::ui::ShowMessage(QStringLiteral("Kode \"0\" is niet toegestaan!"));
        ZoekEdit->setFocus();
        return;
    }
    if (save())
        SetButtonStates();
}

void TOnderhoudvertegenwoordigerForm::SaveFailed(const std::exception& error)
{
    const QString tekst = QString::fromUtf8(error.what());
    MessageDlg(dynamic_cast<const rix::db::KeyViolationError*>(&error)
                   ? QStringLiteral("Vertegenwoodigers kode komt al een keer voor!")
                   : QStringLiteral("Kan de gegevens niet opslaan!\r") + tekst,
               MsgType::Error);
}

void TOnderhoudvertegenwoordigerForm::AnnulerenBitBtnClick()
{
    cancelEdit();
    ZoekEditExit();
}

void TOnderhoudvertegenwoordigerForm::VerwijderenBitBtnClick()
{
    rix::db::Table& t = *VertegenwoordigerTable;
    if (editing())
        return;
    // a representative a debtor still names stays
    if (!t.IsEmpty() && !rix::data::VerwijderControle::MagVerwijderen(
                            *t.GetDatabase(), t.TableName(), t.FieldByName(KodeVeld)->Value()))
        return;
    const QString vraag = t.IsEmpty() ? QString()
                                      : QStringLiteral("Weet U zeker dat u ") +
                                            t.FieldByName(QStringLiteral("Naam"))->AsString() +
                                            QStringLiteral(" wilt verwijderen ?");
    deleteRecord(vraag, MsgType::Information);
    ZoekEditExit();
}

void TOnderhoudvertegenwoordigerForm::ZoekenBitBtnClick()
{
    if (editing())
        return;
    QString resultaat;
    ZoekenAlg(QStringLiteral("Zoeken vertegenwoordiger"), QStringLiteral("Rix"),
              QStringLiteral("Select * From Vertegnw.db  Order by Naam"), {},
              ZoekVelden{QStringLiteral("Kode"), QStringLiteral("Naam")}, KodeVeld,
              ZoekEdit->text(), ZoekVelden{QString(), QString()}, {80, 150}, false, resultaat);
    if (!resultaat.isEmpty())
        ZoekEdit->setText(resultaat);
    ZoekEdit->setFocus();
}

void TOnderhoudvertegenwoordigerForm::FormKeyDown(QObject* sender, int& key,
                                                  Qt::KeyboardModifiers shift)
{
    if (!editing() && key == Qt::Key_Escape) {
        key = 0;
        ZoekEdit->selectAll();
        return;
    }
    MaintenanceForm::FormKeyDown(sender, key, shift);
}

void TOnderhoudvertegenwoordigerForm::FormKeyPress(QObject* sender, QChar& key)
{
    // the number takes digits and "." only; control keys pass
    if (sender == ZoekEdit && !key.isDigit() && key != u'.' && key.unicode() >= 0x20)
        key = QChar();
}

bool TOnderhoudvertegenwoordigerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ZoekEdit && event->type() == QEvent::FocusOut)
        rix::ui::guarded(this, [this] { ZoekEditExit(); });
    if (watched == NaamDBEdit && event->type() == QEvent::FocusIn &&
        ZoekEdit->text().trimmed().isEmpty() && editing()) {
        MessageDlg(QStringLiteral("U moet eerst een kode invullen."), MsgType::Warning);
        ZoekEdit->setFocus();
    }
    return MaintenanceForm::eventFilter(watched, event);
}
