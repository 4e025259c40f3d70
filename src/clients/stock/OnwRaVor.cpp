/*
 * Builds the stock query window around one article table whose location, stock and prices are
 * looked up by Kode in three other tables. Typing in either edit runs EditChange, which gets its
 * filter from voorraadFilter and sets it on the article table behind the grid. The search dialog
 * clears that filter and moves the grid to the chosen article, while a double click opens article
 * maintenance and reloads the tables afterwards. The grid itself changes nothing. The window's
 * place is read from the ini file on opening and written back on closing.
 */
#include "clients/stock/OnwRaVor.h"

#include "clients/stock/OnwRaVor_regels.h"
#include "clients/stock/ondVoOv.h"
#include "clients/stock/ondartom.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/catalogue.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TRaadplegenVoorraadForm* RaadplegenVoorraadForm = nullptr;

namespace
{
// Reading and writing the window's place both take the path from here, so they work on the same
// file.
QString iniPad()
{
    return rix::sys::Paths::iniFile(QStringLiteral("frmb.ini"));
}
} // namespace

TRaadplegenVoorraadForm::TRaadplegenVoorraadForm(QWidget* parent) : rix::ui::Form(parent)
{
    using namespace rix::db;
    setObjectName(QStringLiteral("RaadplegenVoorraadForm"));
    setWindowTitle(QStringLiteral("Raadplegen voorraad."));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* db = Hoofddatamodule->RixDatabase;
    OrmArtTable = new Table(db, QStringLiteral("OrmArt"), this);
    VoTotTable = new Table(db, QStringLiteral("VoTot"), this);
    AanvArtTable = new Table(db, QStringLiteral("AanvArt"), this);
    // The three lookup tables are open before the article table, whose lookup fields draw on them.
    for (Table* t : {OrmArtTable, VoTotTable, AanvArtTable})
        t->Open();
    ArtTable = new Table(db, QStringLiteral("art"), this);
    ArtTable->SetIndexFieldNames(QStringLiteral("Kode"));
    // Arguments in order: the new field, the key in art, the table searched, its key, and the
    // column whose value is shown. The new field's name is what the grid columns below refer to.
    ArtTable->AddLookupField(textField(QStringLiteral("Omschrijving extra"), 40),
                             QStringLiteral("Kode"), OrmArtTable, QStringLiteral("Kode"),
                             QStringLiteral("OmschrExtra"));
    ArtTable->AddLookupField(textField(QStringLiteral("Locatie"), 10), QStringLiteral("Kode"),
                             OrmArtTable, QStringLiteral("Kode"), QStringLiteral("MagzLocatie"));
    ArtTable->AddLookupField(intField(QStringLiteral("Voorraad")), QStringLiteral("Kode"),
                             VoTotTable, QStringLiteral("Kode"), QStringLiteral("Aantal"));
    ArtTable->AddLookupField(floatField(QStringLiteral("Inkoopprijs")), QStringLiteral("Kode"),
                             AanvArtTable, QStringLiteral("Kode"), QStringLiteral("InkoopPrijs"));
    // The field is called "Verkooprijs" here, in the display format and in the grid columns, while
    // the source column is "VerkoopPrijs". A change to the first spelling has to be made in all
    // three places.
    ArtTable->AddLookupField(floatField(QStringLiteral("Verkooprijs")), QStringLiteral("Kode"),
                             AanvArtTable, QStringLiteral("Kode"), QStringLiteral("VerkoopPrijs"));
    ArtTable->Open();
    for (const char* prijs : {"Inkoopprijs", "Verkooprijs"})
        ArtTable->FieldByName(QString::fromLatin1(prijs))->DisplayFormat = QStringLiteral("0.00");
    ArtDS = new rix::ui::DataSource(ArtTable, this);
    // Together with the read-only columns and setEditing(false) below, this keeps the grid a pure
    // view; a double click leads to the form where an article is maintained.
    ArtDS->AutoEdit = false;

    auto* boven = new QHBoxLayout;
    KodeEdit = new QLineEdit(this);
    KodeEdit->setObjectName(QStringLiteral("KodeEdit"));
    KodeEdit->setMaxLength(9);
    // The dot is let through, so a text such as "1.5" can be typed. It is no whole number, and
    // EditChange then shows all articles.
    rix::ui::setKeyFilter(KodeEdit, rix::ui::KeyFilter::DigitsAndDot);
    ZoekkodeEdit = new QLineEdit(this);
    ZoekkodeEdit->setObjectName(QStringLiteral("ZoekkodeEdit"));
    ZoekkodeEdit->setMaxLength(40);
    ZoekBitBtn = rix::ui::button(this, "ZoekBitBtn", QStringLiteral("Zoek (F2)"), {});
    boven->addWidget(new QLabel(QStringLiteral("Kode:"), this));
    boven->addWidget(KodeEdit);
    boven->addWidget(new QLabel(QStringLiteral("Zoekkode:"), this));
    boven->addWidget(ZoekkodeEdit);
    boven->addWidget(ZoekBitBtn);
    boven->addStretch();

    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(ArtDS);
    QList<rix::ui::Column> kolommen;
    // Field names with their column widths, in display order. Each name must be a column of art or
    // one of the lookup fields added above.
    const std::pair<const char*, int> velden[] = {
        {"Kode", 45},    {"Zoekkode", 65}, {"Omschrijving", 120}, {"Omschrijving extra", 100},
        {"Locatie", 60}, {"Voorraad", 55}, {"Inkoopprijs", 65},   {"Verkooprijs", 65}};
    for (const auto& [veld, breedte] : velden) {
        rix::ui::Column c{QString::fromLatin1(veld), {}, breedte};
        c.ReadOnly = true;
        kolommen << c;
    }
    DBGrid1->setColumns(kolommen);
    DBGrid1->setEditing(false);

    AfdrukBitBtn = rix::ui::button(this, "AfdrukBitBtn", QStringLiteral("A&fdrukken"), {});
    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"), {});
    auto* zij = new QVBoxLayout;
    zij->addWidget(AfdrukBitBtn);
    zij->addWidget(AfsluitenBitBtn);
    zij->addStretch();
    auto* midden = new QHBoxLayout;
    midden->addWidget(DBGrid1, 1);
    midden->addLayout(zij);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(boven);
    hoofd->addLayout(midden, 1);

    // Both edits share one handler that reads both texts afresh, so it does not matter which field
    // was typed in first.
    connect(KodeEdit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    connect(ZoekkodeEdit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    connect(ZoekBitBtn, &QPushButton::clicked, this, [this] { ZoekBitBtnClick(); });
    connect(AfdrukBitBtn, &QPushButton::clicked, this, [this] { AfdrukBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });

    setGeometry(rix::clients::stock::leesVensterPlaats(iniPad()));
}

void TRaadplegenVoorraadForm::FormShow()
{
    setGeometry(rix::clients::stock::leesVensterPlaats(iniPad()));
    KodeEdit->setFocus();
}

void TRaadplegenVoorraadForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Setting key to 0 marks the key as handled, and the return keeps it from the base class.
    // Other keys go on to the base class.
    if (key == Qt::Key_F2) {
        key = 0;
        ZoekBitBtnClick();
        return;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        close();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

void TRaadplegenVoorraadForm::EditChange()
{
    // The old filter goes off first, so the early return below leaves all articles visible, with
    // the grid on the first one. Both a code that is no number and two empty fields end there.
    ArtTable->SetFiltered(false);
    ArtTable->First();
    const auto filter = rix::clients::stock::voorraadFilter(KodeEdit->text(), ZoekkodeEdit->text());
    if (!filter || filter->IsEmpty())
        return; // every article
    // With "12" and "ab" typed, only article 12 remains, and only if its search key begins with
    // "ab".
    ArtTable->SetFilter(*filter);
    ArtTable->SetFiltered(true);
    ArtTable->First();
}

void TRaadplegenVoorraadForm::ZoekBitBtnClick()
{
    // Clearing a filled edit fires textChanged and so EditChange. After both are empty the filter
    // is off, and the Locate below can reach articles that the typed text had hidden.
    KodeEdit->clear();
    ZoekkodeEdit->clear();
    QString kode;
    {
        // The inner block limits the wait cursor object to the search; it is destroyed before the
        // grid is moved.
        rix::ui::HourGlass wacht;
        // The condition on aanvart.Aktief also drops articles without an aanvart row, despite the
        // left join, because their Aktief is null. The dialog therefore offers active articles
        // only.
        ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
                  QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                                 "aanvart.Eenheid as Eenheid, art.Zoekkode From art.db art left "
                                 "join aanvart.db aanvart on (art.Kode=aanvart.Kode) Where "
                                 "aanvart.Aktief='J' Order by Omschrijving"),
                  {}, ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
                  QStringLiteral("Kode"), {}, ZoekVelden{QString(), QString()}, {80, 150, 100, 80},
                  false, kode);
    }
    // An empty kode means there is nothing to go to, and the grid stays where it is.
    if (!kode.isEmpty())
        ArtTable->Locate(QStringLiteral("Kode"), kode.toInt());
}

void TRaadplegenVoorraadForm::DBGrid1DblClick()
{
    // Without a current row there is no code to hand to the maintenance form.
    if (ArtTable->IsEmpty())
        return;
    // Kode is kept before the dialog opens, because the refreshes below may move the current row
    // and the final Locate needs it to return.
    const int kode = ArtTable->FieldByName(QStringLiteral("Kode"))->AsInteger();
    auto* onderhoud = rix::ui::createForm(OnderhoudArtikelOrmForm, this);
    onderhoud->NaarArtikel(kode);
    onderhoud->exec();
    // Runs after exec() has returned, so that changes made in the maintenance form show up. The
    // lookup tables go first, since the article table takes its location, stock and prices from
    // them.
    for (auto* t : {OrmArtTable, VoTotTable, AanvArtTable})
        t->Refresh();
    ArtTable->Refresh();
    ArtTable->Locate(QStringLiteral("Kode"), kode);
}

void TRaadplegenVoorraadForm::AfdrukBitBtnClick()
{
    rix::ui::createForm(OnderhoudVoorraadOverZicht, this)->exec();
}

void TRaadplegenVoorraadForm::FormClose(rix::ui::CloseAction& action)
{
    // The geometry is stored while the window still exists; the next opening starts from it.
    rix::clients::stock::schrijfVensterPlaats(iniPad(), geometry());
    ArtTable->Close();
    action = rix::ui::CloseAction::Free;
}
