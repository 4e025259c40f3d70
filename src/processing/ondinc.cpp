#include "processing/ondinc.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOnderhoudincassoForm* OnderhoudincassoForm = nullptr;

using rix::ui::MessageDlg;
using rix::ui::MsgType;

using rix::ui::named;

namespace
{
const QString FaktnrVeld = QStringLiteral("Faktnr");

} // namespace

TOnderhoudincassoForm::TOnderhoudincassoForm(QWidget* parent) : rix::ui::MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudincassoForm"));
    setWindowTitle(QStringLiteral("Onderhoud borderel incasso"));
    setInstanceVariable(OnderhoudincassoForm);

    DoorbDebTable =
        new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("DoorbDeb.db"), this);
    DoorbDebTable->setObjectName(QStringLiteral("DoorbDebTable"));
    DoorbDebDS = new rix::ui::DataSource(DoorbDebTable, this);
    setMaintainedSource(DoorbDebDS);

    auto* velden = new QGridLayout;
    velden->addWidget(new QLabel(QStringLiteral("Faktnr"), this), 0, 0);
    ZoekEdit = named(new QLineEdit(this), QStringLiteral("ZoekEdit"));
    rix::ui::setKeyFilter(ZoekEdit, rix::ui::KeyFilter::DigitsAndDot);
    ZoekEdit->installEventFilter(this);
    velden->addWidget(ZoekEdit, 0, 1);

    const QList<QPair<QString, QString>> getoond = {{"Debnr", "Debnr"},
                                                    {"FaktDatum", "Faktuurdatum"},
                                                    {"Naam", "Naam"},
                                                    {"Adres", "Adres"},
                                                    {"Postkode", "Postkode"},
                                                    {"Woonplaats", "Woonplaats"},
                                                    {"BedrInclBtw", "Bedrag incl. btw"},
                                                    {"BankInk", "Bankrekening"}};
    int rij = 1;
    for (const auto& [veld, label] : getoond) {
        velden->addWidget(new QLabel(label, this), rij, 0);
        auto* t = named(new rix::ui::DBText(this), veld + QStringLiteral("DBText"));
        t->setDataSource(DoorbDebDS);
        t->setDataField(veld);
        velden->addWidget(t, rij++, 1);
        Gegevens << t;
    }
    velden->addWidget(new QLabel(QStringLiteral("Incasso (J/N)"), this), rij, 0);
    DBEdit9 = named(new rix::ui::DBEdit(this), QStringLiteral("DBEdit9"));
    DBEdit9->setDataSource(DoorbDebDS);
    DBEdit9->setDataField(QStringLiteral("KodeInk"));
    DBEdit9->setCharCaseUpper(true);
    velden->addWidget(DBEdit9, rij, 1);

    WijzigenBitbtn = named(new QPushButton(QStringLiteral("&Wijzigen"), this), "WijzigenBitbtn");
    OpslaanBitBtn = named(new QPushButton(QStringLiteral("&Opslaan"), this), "OpslaanBitBtn");
    AnnulerenBitBtn = named(new QPushButton(QStringLiteral("&Annuleren"), this), "AnnulerenBitBtn");
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    DBNavigator1 = named(new rix::ui::DBNavigator(this), QStringLiteral("DBNavigator1"));
    auto* knoppen = new QVBoxLayout;
    for (QPushButton* b : {WijzigenBitbtn, OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    knoppen->addWidget(DBNavigator1);
    knoppen->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(velden, 1);
    layout->addLayout(knoppen);

    rix::ui::MaintenanceControls c;
    c.searchEdit = ZoekEdit;
    c.dataWidgets = {DBEdit9};
    c.change = WijzigenBitbtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DBNavigator1;
    setControls(c);

    connect(ZoekEdit, &QLineEdit::textChanged, this, [this] {
        if (!zoekt_)
            ZoekEditChange();
    });
    // the search field follows the row, whatever moved it
    connect(DoorbDebTable, &rix::db::DataSet::scrolled, this, [this] {
        if (!zoekt_)
            toonFaktnr();
    });
    FormCreate();
}

TOnderhoudincassoForm::~TOnderhoudincassoForm()
{
    DoorbDebTable->Close();
}

void TOnderhoudincassoForm::FormCreate()
{
    DoorbDebTable->Open();
    toonFaktnr();
}

QString TOnderhoudincassoForm::huidigFaktnr() const
{
    if (!DoorbDebTable->Active() || DoorbDebTable->IsEmpty())
        return {};
    return DoorbDebTable->FieldByName(FaktnrVeld)->AsString();
}

void TOnderhoudincassoForm::toonFaktnr()
{
    zoekt_ = true;
    ZoekEdit->setText(huidigFaktnr());
    zoekt_ = false;
}

void TOnderhoudincassoForm::ZoekEditChange()
{
    bool getal = false;
    const int faktnr = ZoekEdit->text().toInt(&getal);
    zoekt_ = true;
    if (!getal)
        ZoekEdit->clear();
    else
        DoorbDebTable->Locate(FaktnrVeld, faktnr);
    zoekt_ = false;
}

void TOnderhoudincassoForm::ZoekEditExit()
{
    if (!editing())
        toonFaktnr();
}

void TOnderhoudincassoForm::WijzigenBitbtnClick()
{
    const QString zoek = ZoekEdit->text();
    if (zoek != huidigFaktnr()) {
        MessageDlg(QStringLiteral("Faktuurnummer ") + zoek +
                       QStringLiteral(" komt niet voor in het doorboekdebiteuren bestand !\r"
                                      "Kan niet wijzigen!"),
                   MsgType::Warning);
        ZoekEdit->setFocus();
        return;
    }
    if (!beginChange())
        return;
    DBEdit9->setFocus();
    DBEdit9->selectAll();
}

void TOnderhoudincassoForm::OpslaanBitBtnClick()
{
    save();
}

void TOnderhoudincassoForm::AnnulerenBitBtnClick()
{
    cancelEdit();
}

void TOnderhoudincassoForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (!editing() && key == Qt::Key_Escape) {
        ZoekEdit->setFocus();
        ZoekEdit->selectAll();
        key = 0;
        return;
    }
    MaintenanceForm::FormKeyDown(sender, key, shift);
}

void TOnderhoudincassoForm::FormKeyPress(QObject* sender, QChar& key)
{
    if (sender != DBEdit9 || key == u'\b')
        return;
    // the collection code: J or N in either case, and the full stop
    const QChar hoofd = key.toUpper();
    if (hoofd == u'J' || hoofd == u'N' || hoofd == u'.')
        key = hoofd;
    else
        key = QChar();
}

bool TOnderhoudincassoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ZoekEdit && event->type() == QEvent::FocusOut)
        ZoekEditExit();
    return MaintenanceForm::eventFilter(watched, event);
}
