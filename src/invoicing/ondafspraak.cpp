/*
 * Builds the shared part of an agreement window and handles its keys. The constructor makes the
 * debtor block and the button column; the derived form then adds its own widgets to Links and
 * knoppen_ and calls BouwAf, which opens the tables and connects the controls. Tables opened there
 * are remembered in geopend_ for sluitTabellen.
 */
#include "invoicing/ondafspraak.h"

#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TOnderhoudAfspraakForm::TOnderhoudAfspraakForm(rix::db::Table* tabel, const QString& debiteurMasker,
                                               bool selecteerBijKlik, QWidget* parent)
    : rix::ui::MaintenanceForm(parent), Tabel(tabel), blok_(this, debiteurMasker, selecteerBijKlik)
{
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    // These members point at the widgets of blok_, so that derived forms can reach them directly.
    DebiteurGroupBox = blok_.GroupBox;
    DebiteurNummerEdit = blok_.NummerEdit;
    DebiteurZoekenButton = blok_.ZoekenButton;
    NaamLabel = blok_.NaamLabel;
    AdresLabel = blok_.AdresLabel;
    PlaatsLabel = blok_.PlaatsLabel;

    auto* hoofd = new QHBoxLayout(this);
    Links = new QVBoxLayout;
    hoofd->addLayout(Links, 1);
    Links->addWidget(DebiteurGroupBox);
    // Must exist before the first Knop call, which adds to it; the order of the calls is the order
    // on screen.
    knoppen_ = new QVBoxLayout;
    hoofd->addLayout(knoppen_);
    ZoekenBitBtn = Knop("ZoekenBitBtn", "  &Zoeken");
    InvoegenBitBtn = Knop("InvoegenBitBtn", "&Nieuw");
    WijzigenBitBtn = Knop("WijzigenBitBtn", "&Wijzigen");
    VerwijderenBitBtn = Knop("VerwijderenBitBtn", "&Verwijderen");
    AfsluitenBitBtn = Knop("AfsluitenBitBtn", "&Afsluiten");
    AnnulerenBitBtn = Knop("AnnulerenBitBtn", "&Annuleren");
    OpslaanBitBtn = Knop("OpslaanBitBtn", "&Opslaan");
}

QPushButton* TOnderhoudAfspraakForm::Knop(const char* naam, const char* tekst)
{
    auto* b = new QPushButton(QString::fromUtf8(tekst), this);
    b->setObjectName(QString::fromUtf8(naam));
    // Keeps Enter from pressing a button that merely has the focus in a dialog.
    b->setAutoDefault(false);
    knoppen_->addWidget(b);
    return b;
}

void TOnderhoudAfspraakForm::BouwAf(rix::ui::DataSource* bron,
                                    const QList<rix::db::Table*>& ookOpen,
                                    const QList<QWidget*>& alleenBijBladeren)
{
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    knoppen_->addWidget(DBNavigator1);
    // The stretch pushes the column to the top, so buttons of the derived form have to be added
    // before this.
    knoppen_->addStretch();

    // Tables that were already open are not noted, so closing this window leaves them open for
    // their other users.
    for (rix::db::Table* t : QList<rix::db::Table*>{Tabel} + ookOpen)
        if (!t->Active()) {
            t->Open();
            geopend_ << t;
        }
    // Also refreshes a table that was open before and may hold older rows.
    Tabel->Refresh();

    setMaintainedSource(bron);
    rix::ui::MaintenanceControls c;
    c.search = ZoekenBitBtn;
    c.insert = InvoegenBitBtn;
    c.change = WijzigenBitBtn;
    c.remove = VerwijderenBitBtn;
    c.save = OpslaanBitBtn;
    c.cancel = AnnulerenBitBtn;
    c.close = AfsluitenBitBtn;
    c.navigator = DBNavigator1;
    c.browseWidgets = alleenBijBladeren;
    reverseArrows = true; // Up shows the next agreement, as users know it
    setControls(c);

    connect(DebiteurNummerEdit, &QLineEdit::textChanged, this, [this] {
        rix::ui::guarded(DebiteurNummerEdit, [this] { DebiteurNummerEditChange(); });
    });
    connect(DebiteurZoekenButton, &QToolButton::clicked, this, [this] {
        rix::ui::guarded(DebiteurZoekenButton, [this] { DebiteurZoekenButtonClick(); });
    });
}

QString TOnderhoudAfspraakForm::debiteurTekst() const
{
    return DebiteurNummerEdit->text().trimmed();
}

void TOnderhoudAfspraakForm::toonDebiteur()
{
    blok_.Toon(*Tabel->GetDatabase(), rix::sys::tryStrToInt(debiteurTekst()));
}

void TOnderhoudAfspraakForm::sluitTabellen()
{
    for (rix::db::Table* t : geopend_)
        t->Close();
    // Makes a second call harmless.
    geopend_.clear();
}

void TOnderhoudAfspraakForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F2) {
        // Marks F2 as handled, also when nothing is searched: during editing it has an effect only
        // in the debtor and code fields.
        key = 0;
        if (sender == DebiteurNummerEdit)
            DebiteurZoekenButtonClick();
        else if (sender == kodeVeld_)
            kodeZoeken();
        else if (!editing())
            SearchClick();
        return;
    }
    MaintenanceForm::FormKeyDown(sender, key, shift);
}

void TOnderhoudAfspraakForm::FormKeyPress(QObject* sender, QChar& key)
{
    // Control characters such as backspace are not printable and pass unchanged.
    if (sender == kodeVeld_ && debiteurTekst().isEmpty() && key.isPrint())
        key = u' ';
}
