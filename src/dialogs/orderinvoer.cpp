/*
 * Holds what order-entry windows share: free functions that browse order numbers and open search
 * dialogs, and a base form that builds the buttons, line grid and address panel. The settings
 * given to the constructor steer it, and a button left without a name there is simply not made.
 * The grid's events are handed to the form's line methods, which read the header and line data
 * through accessors. One method, zetModus, switches all controls between browsing and editing, so
 * the buttons and the line window have to be built before it runs. Browsing looks up the next
 * number and then shows that order.
 */
#include "dialogs/orderinvoer.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/maintenance.h"
#include "platform/ui/messages.h"
#include "platform/ui/orderregelvenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rix::dialogs
{

// Fills only the hints; names and captions stay as they are. It has to run on the settings before
// the buttons are made, because maakKnop reads a hint once, when it creates its button.
void ZetKnopHints(OrderInvoerInstelling& o, KnopHints soort)
{
    if (soort == KnopHints::Offerte) {
        o.zoeken.hint = QStringLiteral("Een offerte zoeken");
        o.nieuw.hint = QStringLiteral("Nieuwe offerte");
        o.wijzigen.hint = QStringLiteral("Deze offerte wijzigen");
        o.verwijderen.hint = QStringLiteral("Deze offerte verwijderen");
        o.opslaan.hint = QStringLiteral("De offerte opslaan");
        o.afsluiten.hint = QStringLiteral("Onderhoud offertes afsluiten");
    } else {
        // Any kind other than Offerte gets the order texts.
        o.zoeken.hint = QStringLiteral("Een order zoeken");
        o.nieuw.hint = QStringLiteral("Nieuwe order");
        o.wijzigen.hint = QStringLiteral("Deze order wijzigen");
        o.verwijderen.hint = QStringLiteral("Deze order verwijderen");
        o.opslaan.hint = QStringLiteral("De order opslaan");
        o.afsluiten.hint = QStringLiteral("Onderhoud orders afsluiten");
    }
    o.annuleren.hint = QStringLiteral("Wijzigingen annuleren");
}

// Finds the order to browse to with one aggregate query. With open orders 3, 5 and 9 and nu 5,
// Volgende takes the MIN above 5 and gives 9, Vorige takes the MAX below 5 and gives 3. Eerste and
// Laatste ignore nu. When nothing matches, MIN and MAX yield NULL, so the caller gets a null value
// rather than a number.
QVariant BladerNummer(const QString& tabel, const QString& open, Richting richting, qint64 nu)
{
    // the table and the condition are the window's own texts, never typed ones
    const bool min = richting == Richting::Eerste || richting == Richting::Volgende;
    // The text ends in WHERE, so open may not be empty. It is joined with AND as it stands: a
    // condition with OR at its top level must bring its own brackets, or the number bound would
    // apply to its first part only.
    QString sql = (min ? QStringLiteral("SELECT MIN(Nummer) AS n FROM ")
                       : QStringLiteral("SELECT MAX(Nummer) AS n FROM ")) +
                  tabel + QStringLiteral(" WHERE ");
    QVariantList binds;
    if (richting == Richting::Vorige || richting == Richting::Volgende) {
        sql += min ? QStringLiteral("Nummer > ? AND ") : QStringLiteral("Nummer < ? AND ");
        // The only bound value; the condition in open cannot carry a placeholder of its own.
        binds << nu;
    }
    return Hoofddatamodule->RixDatabase->SelectValue(sql + open, binds);
}

bool LeegVeld(const QVariant& v)
{
    // A variant holding an empty string is not null by itself, hence the second test. The number 0
    // and a string of spaces both count as filled.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

rix::sys::Money AlsGeld(const QVariant& v)
{
    return rix::sys::moneyFromVariant(v);
}

bool OrderVerwijderVraag()
{
    // Any answer other than Yes counts as no.
    return rix::ui::MessageDlg(QStringLiteral("Weet u zeker dat u deze order wilt verwijderen?"),
                               rix::ui::MsgType::Warning,
                               rix::ui::Buttons::YesNo) == rix::ui::Button::Yes;
}

// Reads one column of the current company's row in bdrksn. A column name cannot be a bound
// parameter, so it is put into the text, while the company number is bound. A null or non-numeric
// value comes back as 0, which the caller cannot tell from a real rate of 0.
double BedrijfsTarief(const char* veld)
{
    // the field is one of the window's own names, never a typed text
    return Hoofddatamodule->RixBedrijfDatabase
        ->SelectValue(
            QStringLiteral("SELECT %1 FROM bdrksn WHERE Nummer = ?").arg(QString::fromLatin1(veld)),
            {BedrijfsNummer})
        .toDouble();
}

// Builds the address from the header fields whose names start with prefix. A missing field gives
// an empty line instead of being dropped, so the text always has four lines, or five with the
// telephone.
QString AdresRegels(const QVariantMap& kop, const QString& prefix, bool telefoon)
{
    auto t = [&](const char* veld) { return kop.value(prefix + QLatin1String(veld)).toString(); };
    // The trim removes the joining space when one half is missing: no PostKode and Plaats
    // "Utrecht" gives "Utrecht" without a leading space.
    QStringList regels{t("Naam"), t("Adres"),
                       (t("PostKode") + QStringLiteral(" ") + t("Plaats")).trimmed(),
                       t("LandOmsch")};
    if (telefoon)
        regels << t("Telefoon");
    return regels.join(u'\n');
}

// Which customers are offered depends on the caller's filter; the query itself selects no one out.
// The left join keeps customers without a row in AanvDebp, with a null Aktief, so a filter on that
// column decides about them too. The result stays empty unless the dialog fills it in.
QString ZoekActieveDebiteur(const QString& huidig, const rix::db::Filter& filter)
{
    QString gekozen;
    ZoekenAlg(
        QStringLiteral("Zoeken debiteur"), QStringLiteral("Rix"),
        QStringLiteral("Select DebPrs.DebiteurNummer as Nummer, DebPrs.Naam1 as Debiteurnaam, "
                       "DebPrs.ZoekVeld1, DebPrs.ZoekVeld2, AanvDebp.Aktief as Aktief From "
                       "Debprs.DB Debprs left join AanvDebp.db AanvDebp on "
                       "(Debprs.DebiteurNummer=AanvDebp.DebiteurNummer) Order by Debiteurnaam"),
        filter, ZoekVelden{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld2")},
        QStringLiteral("Nummer"), huidig, ZoekVelden{{}, {}}, {80, 150, 80, 80}, false, gekozen);
    return gekozen;
}

// The same search over all customers: no filter and no join, so the Aktief column is absent here.
QString ZoekDebiteur(const QString& huidig)
{
    QString gekozen;
    ZoekenAlg(QStringLiteral("Zoeken debiteur"), QStringLiteral("Rix"),
              QStringLiteral("Select DebPrs.DebiteurNummer as Nummer, DebPrs.Naam1 as "
                             "Debiteurnaam, DebPrs.ZoekVeld1, DebPrs.ZoekVeld2 From Debprs DebPrs"),
              {}, ZoekVelden{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld2")},
              QStringLiteral("Nummer"), huidig, ZoekVelden{{}, {}}, {80, 150, 80, 80}, false,
              gekozen);
    return gekozen;
}

QString ZoekArtikel()
{
    QString gekozen;
    // An article without a row in AanvArt survives the left join with a null Aktief, which is not
    // "J", so the filter leaves it out.
    ZoekenAlg(QStringLiteral("Zoeken artikel"), QStringLiteral("Rix"),
              QStringLiteral("Select art.Kode as Kode, art.Omschrijving as Omschrijving, "
                             "aanvart.Fabrikant as Merk, art.Zoekkode, aanvart.Aktief as "
                             "Aktief From art art left join AanvArt aanvart on "
                             "(art.Kode=aanvart.Kode) Order by Omschrijving"),
              rix::db::F(QStringLiteral("Aktief")) == QStringLiteral("J"),
              ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Kode"), {}, ZoekVelden{{}, {}}, {80, 150, 100, 80}, false, gekozen);
    return gekozen;
}

QString ZoekAssortiment(const QVariant& debiteur)
{
    QString gekozen;
    // DebiteurNummer is selected because the filter works on it. The left join keeps assortment
    // rows whose article no longer exists in art; they appear without a description.
    ZoekenAlg(QStringLiteral("Zoeken assortiment"), QStringLiteral("Rix"),
              QStringLiteral("SELECT assld.Artikelkode, art.Omschrijving, art.Zoekkode, "
                             "assld.DebiteurNummer FROM assld assld LEFT JOIN art art on "
                             "(assld.ArtikelKode=art.Kode)"),
              rix::db::F(QStringLiteral("DebiteurNummer")) == debiteur,
              ZoekVelden{QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode")},
              QStringLiteral("Artikelkode"), {}, ZoekVelden{{}, {}}, {80, 150, 80}, false, gekozen);
    return gekozen;
}

} // namespace rix::dialogs

using rix::dialogs::OrderKnop;

TOrderInvoerForm::TOrderInvoerForm(rix::dialogs::OrderInvoerInstelling instelling, QWidget* parent)
    : rix::ui::Form(parent), instelling_(std::move(instelling))
{
}

TOrderInvoerForm::~TOrderInvoerForm() = default;

// Creates the line window and ties its events to this form. The columns are set up before any
// callback is assigned, so kolommen must not count on cell texts or events yet.
rix::ui::OrderRegelVenster*
TOrderInvoerForm::maakRegelVenster(QWidget* ouder,
                                   const std::function<void(rix::ui::OrderRegelVenster*)>& kolommen)
{
    RegelVenster = new rix::ui::OrderRegelVenster(ouder);
    // The part zetModus enables with the lines; here it is the line window itself.
    regelDeel_ = RegelVenster;
    kolommen(RegelVenster);
    RegelVenster->Tekst = [this](int regel, const QString& veld) { return celTekst(regel, veld); };
    RegelVenster->IsTekstRegel = [this](int regel) { return isTekstRegel(regel); };
    RegelVenster->KolomAan = [this](int regel, const QString& veld) {
        return kolomAan(regel, veld);
    };
    RegelVenster->OnEnter = [this](int regel, const QString& veld) { regelEnter(regel, veld); };
    RegelVenster->OnExit = [this](int regel, const QString& veld) { regelExit(regel, veld); };
    RegelVenster->OnTextEdited = [this](int regel, const QString& veld, const QString& t) {
        regelTekst(regel, veld, t);
    };
    RegelVenster->OnKeyDown = [this](int regel, const QString& veld, int& key,
                                     Qt::KeyboardModifiers s) { regelToets(regel, veld, key, s); };
    RegelVenster->OnKeyPress = [this](int regel, const QString& veld, QChar& ch) {
        regelTeken(regel, veld, ch);
    };
    // Read at the moment of leaving, so the cancel button may be created after this window.
    // Without a target, or without a cancel button, the answer is false.
    RegelVenster->VrijVertrek = [this](QWidget* naar) { return naar && naar == AnnulerenBitBtn; };
    return RegelVenster;
}

// By default a typed character passes unchanged.
void TOrderInvoerForm::regelTeken(int, const QString&, QChar&) {}

// Makes the six buttons that move through the lines. In the short form the caption is a sign and
// the full text becomes the hint; otherwise the full text is the caption. RegelVenster is looked
// up at the click, so it must exist by then, not yet here.
QHBoxLayout* TOrderInvoerForm::maakRegelKnoppen(QWidget* ouder)
{
    const bool kort = instelling_.korteRegelKnoppen;
    auto knop = [&](const char* naam, const char* korteTekst, const char* tekst) {
        auto* b = new QPushButton(QString::fromLatin1(kort ? korteTekst : tekst), ouder);
        b->setObjectName(QString::fromLatin1(naam));
        if (kort)
            b->setToolTip(QString::fromLatin1(tekst));
        return b;
    };
    EersteRegelBtn = knop("EersteRegelBtn", "|<", "Naar eerste regel");
    Omhoog12Btn = knop("Omhoog12Btn", "<<", "12 regels omhoog");
    Omhoog1Btn = knop("Omhoog1Btn", "<", "1 regel omhoog");
    Omlaag1Btn = knop("Omlaag1Btn", ">", "1 regel omlaag");
    Omlaag12Btn = knop("Omlaag12Btn", ">>", "12 regels omlaag");
    LaatsteRegelBtn = knop("LaatsteRegelBtn", ">|", "Naar laatste regel");
    // Filled after the buttons exist, since the table copies their pointers.
    const std::pair<QPushButton*, std::function<void()>> bewegingen[] = {
        {EersteRegelBtn, [this] { RegelVenster->NaarEersteRegel(); }},
        {Omhoog12Btn, [this] { RegelVenster->Omhoog12(); }},
        {Omhoog1Btn, [this] { RegelVenster->Omhoog1(); }},
        {Omlaag1Btn, [this] { RegelVenster->Omlaag1(); }},
        {Omlaag12Btn, [this] { RegelVenster->Omlaag12(); }},
        {LaatsteRegelBtn, [this] { RegelVenster->NaarLaatsteRegel(); }}};
    auto* rij = new QHBoxLayout;
    if (kort)
        rij->addStretch();
    for (const auto& [b, f] : bewegingen) {
        // Without focus of their own, a click leaves the focus in the cell being edited instead of
        // pulling it out.
        b->setFocusPolicy(Qt::NoFocus);
        rij->addWidget(b);
        connect(b, &QPushButton::clicked, this, f);
    }
    return rij;
}

// The total stands on the left and the line number on the right, pushed apart by the stretch. An
// empty caption adds no label, but the two value labels are always made.
QHBoxLayout* TOrderInvoerForm::maakTotaalBalk(QWidget* ouder, const QString& totaalTekst,
                                              const QString& regelTekst)
{
    auto* balk = new QHBoxLayout;
    if (!totaalTekst.isEmpty())
        balk->addWidget(new QLabel(totaalTekst, ouder));
    TotaalLabel = new QLabel(ouder);
    TotaalLabel->setObjectName(QStringLiteral("TotaalLabel"));
    balk->addWidget(TotaalLabel);
    balk->addStretch();
    if (!regelTekst.isEmpty())
        balk->addWidget(new QLabel(regelTekst, ouder));
    RegelnummerLabel = new QLabel(ouder);
    RegelnummerLabel->setObjectName(QStringLiteral("RegelnummerLabel"));
    balk->addWidget(RegelnummerLabel);
    return balk;
}

QPushButton* TOrderInvoerForm::maakKnop(QWidget* ouder, const OrderKnop& knop,
                                        std::function<void()> f)
{
    // No name means the window does not have this button, and its member becomes null. Opslaan,
    // Annuleren, Wijzigen and Verwijderen must have a name, as zetModus uses those four without a
    // test.
    if (knop.naam.isEmpty())
        return nullptr;
    auto* b = new QPushButton(knop.tekst, ouder);
    b->setObjectName(knop.naam);
    if (!knop.hint.isEmpty())
        b->setToolTip(knop.hint);
    // The handler runs through guarded, with the button as its widget, rather than straight from
    // the signal.
    connect(b, &QPushButton::clicked, this,
            [b, f = std::move(f)] { rix::ui::guarded(b, [&f] { f(); }); });
    return b;
}

void TOrderInvoerForm::maakKnoppen(QWidget* ouder)
{
    const auto& o = instelling_;
    ZoekenBitBtn = maakKnop(ouder, o.zoeken, [this] { ZoekenBitBtnClick(); });
    NieuwBitBtn = maakKnop(ouder, o.nieuw, [this] { NieuwBitBtnClick(); });
    WijzigenBitBtn = maakKnop(ouder, o.wijzigen, [this] { WijzigenBitBtnClick(); });
    VerwijderenBitBtn = maakKnop(ouder, o.verwijderen, [this] { VerwijderenBitBtnClick(); });
    OpslaanBitBtn = maakKnop(ouder, o.opslaan, [this] { OpslaanBitBtnClick(); });
    AnnulerenBitBtn = maakKnop(ouder, o.annuleren, [this] { AnnulerenBitBtnClick(); });
    AfsluitenBitBtn = maakKnop(ouder, o.afsluiten, [this] { AfsluitenBitBtnClick(); });
    EersteOrderBtn = maakKnop(ouder, o.eerste, [this] { blader(Richting::Eerste); });
    VorigeOrderBtn = maakKnop(ouder, o.vorige, [this] { blader(Richting::Vorige); });
    VolgendeOrderBtn = maakKnop(ouder, o.volgende, [this] { blader(Richting::Volgende); });
    LaatsteOrderBtn = maakKnop(ouder, o.laatste, [this] { blader(Richting::Laatste); });
}

// Needs maakKnoppen first, because it reads the button members. Buttons the window lacks are
// skipped; those in extra are added untested and must not be null.
QHBoxLayout* TOrderInvoerForm::knoppenRij(const QList<QPushButton*>& extra)
{
    auto* rij = new QHBoxLayout;
    for (QPushButton* b : {ZoekenBitBtn, NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn,
                           OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn, EersteOrderBtn,
                           VorigeOrderBtn, VolgendeOrderBtn, LaatsteOrderBtn})
        if (b)
            rij->addWidget(b);
    for (QPushButton* b : extra)
        rij->addWidget(b);
    return rij;
}

// The number is for display only: it can be neither typed in nor reached with Tab.
QLineEdit* TOrderInvoerForm::maakNummerVeld(QWidget* ouder, const char* naam)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QString::fromLatin1(naam));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLineEdit* TOrderInvoerForm::maakDebiteurVeld(QWidget* ouder, const char* naam)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QString::fromLatin1(naam));
    rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Digits);
    return e;
}

// The button is not connected here; the caller does that. It takes no focus, so clicking it does
// not in itself make the field beside it lose the focus.
QPushButton* TOrderInvoerForm::maakZoekKnop(QWidget* ouder, const char* naam, const QString& hint)
{
    auto* b = new QPushButton(QStringLiteral("..."), ouder);
    b->setObjectName(QString::fromLatin1(naam));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Hands the controls back through the reference parameters. The caller fills both labels and
// connects the two buttons that step through the delivery addresses.
void TOrderInvoerForm::maakAdresPaneel(QWidget* ouder, QWidget*& paneel, QLabel*& debiteur,
                                       QLabel*& verzend, QPushButton*& vorige,
                                       QPushButton*& volgende)
{
    paneel = new QWidget(ouder);
    paneel->setObjectName(QStringLiteral("DebiteurPanel"));
    auto* dp = new QVBoxLayout(paneel);
    debiteur = new QLabel(paneel);
    debiteur->setObjectName(QStringLiteral("DebiteurLabel"));
    verzend = new QLabel(paneel);
    verzend->setObjectName(QStringLiteral("VerzendLabel"));
    dp->addWidget(debiteur);
    dp->addWidget(new QLabel(QStringLiteral("Verzend adres :"), paneel));
    dp->addWidget(verzend);
    auto* nav = new QHBoxLayout;
    vorige = new QPushButton(QStringLiteral("<"), paneel);
    vorige->setObjectName(QStringLiteral("VerzendVorigeBtn"));
    volgende = new QPushButton(QStringLiteral(">"), paneel);
    volgende->setObjectName(QStringLiteral("VerzendVolgendeBtn"));
    nav->addWidget(vorige);
    nav->addWidget(volgende);
    dp->addLayout(nav);
}

void TOrderInvoerForm::ToonNummerEnDebiteur(const QVariantMap& kop, QLineEdit* nummer,
                                            QLineEdit* debiteur)
{
    // A window without a number field passes null here; the customer field is required.
    if (nummer)
        nummer->setText(kop.contains(QStringLiteral("Nummer"))
                            ? kop.value(QStringLiteral("Nummer")).toString()
                            : QString());
    // While the user is in the field, its text is left alone, so a refresh does not overwrite a
    // number half typed.
    if (!debiteur->hasFocus())
        debiteur->setText(kop.value(QStringLiteral("DebiteurNummer")).toString());
}

void TOrderInvoerForm::ToonDatum(rix::ui::DateEdit* veld, const QVariant& datum)
{
    // A null value or one that is no date converts to an invalid date, which empties the field.
    if (datum.toDate().isValid())
        veld->setDate(datum.toDate());
    else
        veld->clearDate();
}

// The one place where the state of the controls is set. With bewerk true, saving and cancelling
// are on and searching, browsing and closing are off. Changing and deleting need both browsing and
// mag; so do the widgets in naStatus. The lines follow regels separately, so the header can be
// open for editing while the lines are still closed.
void TOrderInvoerForm::zetModus(bool bewerk, bool regels, bool mag, const QList<QWidget*>& naStatus)
{
    for (QPushButton* k : {ZoekenBitBtn, NieuwBitBtn, AfsluitenBitBtn, EersteOrderBtn,
                           VorigeOrderBtn, VolgendeOrderBtn, LaatsteOrderBtn})
        if (k)
            k->setEnabled(!bewerk);
    OpslaanBitBtn->setEnabled(bewerk);
    AnnulerenBitBtn->setEnabled(bewerk);
    for (QWidget* p : kopPanelen_)
        p->setEnabled(bewerk);
    // Comes after the panels, so what it sets on single header controls is not undone by them.
    kopGewisseld(bewerk);
    regelDeel_->setEnabled(regels);
    RegelVenster->setBewerken(regels);
    WijzigenBitBtn->setEnabled(!bewerk && mag);
    VerwijderenBitBtn->setEnabled(!bewerk && mag);
    for (QWidget* w : naStatus)
        w->setEnabled(!bewerk && mag);
}

void TOrderInvoerForm::kopGewisseld(bool) {}

QString TOrderInvoerForm::bladerVoorwaarde() const
{
    return instelling_.open;
}

// Browses from the number shown. Finding nothing with Volgende or Vorige means the end is reached,
// and the current order stays on screen. Finding nothing with Eerste or Laatste means there is no
// order at all, and number 0 is shown.
void TOrderInvoerForm::blader(Richting richting)
{
    const QVariant n =
        rix::dialogs::BladerNummer(instelling_.tabel, bladerVoorwaarde(), richting, huidigNummer());
    if (!n.isNull() && n.isValid())
        toonNummer(n.toLongLong());
    else if (richting == Richting::Eerste || richting == Richting::Laatste)
        toonNummer(0);
}

void TOrderInvoerForm::SchermInGebruik(const rix::db::RecordLockedError& e)
{
    rix::ui::MessageDlg(QStringLiteral("Scherm is in gebruik door: ") + e.user() +
                            QStringLiteral(".\rProbeer het later nog eens"),
                        rix::ui::MsgType::Information);
}

// Gives 0 when the header has no number. Browsing on from there, Volgende finds the lowest
// positive number.
qint64 TOrderInvoerForm::huidigNummer() const
{
    return kopGegevens().value(QStringLiteral("Nummer")).toLongLong();
}

QVariant TOrderInvoerForm::celWaarde(int regel, const QString& veld) const
{
    const auto& regels = regelGegevens();
    // A line that has no data gives an invalid variant, which LeegVeld counts as empty.
    if (!regels.contains(regel))
        return {};
    return regels.value(regel).value(veld);
}

bool TOrderInvoerForm::isTekstRegel(int regel) const
{
    // Tests whether the field is filled, not what it says: any text in it, or a 0, makes this a
    // text line. A line without data is not one.
    return !rix::dialogs::LeegVeld(
        regelGegevens().value(regel).value(rix::dialogs::regelveld::IsTekst));
}

int TOrderInvoerForm::rijVan(int regel) const
{
    return regel - RegelVenster->BovensteRegel() + 1;
}

// Finishes the current cell while the focus is still in it, when no exit event has come yet.
// Returns false only when the cell's content is not valid, and the caller should then stop. With
// the focus elsewhere or no current line there is nothing to finish.
bool TOrderInvoerForm::verlaatRegel()
{
    if (!RegelVenster->isAncestorOf(focusWidget()) || RegelVenster->HuidigeRegel() <= 0)
        return true;
    if (!RegelVenster->HuidigeCelGeldig())
        return false;
    regelExit(RegelVenster->HuidigeRegel(), RegelVenster->HuidigVeld());
    return true;
}

// Tells whether an empty customer field may be left as it is, because the user is going to cancel,
// to the search button, to another window or out of the application. It looks at where the focus
// is now, so it has to be called after the focus has moved. A filled field always gives false.
bool TOrderInvoerForm::LeegDebiteurNaarZoeken(const QLineEdit* veld, const QWidget* zoekKnop) const
{
    if (!veld->text().trimmed().isEmpty())
        return false;
    const QWidget* naar = QApplication::focusWidget();
    return naar == AnnulerenBitBtn || (zoekKnop && naar == zoekKnop) || !naar ||
           naar->window() != window();
}

void TOrderInvoerForm::AfsluitenBitBtnClick()
{
    // Reached from its button only while browsing, since zetModus disables that button during
    // editing.
    close();
}

void TOrderInvoerForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Esc while editing asks first, as in the other entry windows.
    if (key == Qt::Key_Escape && bewerken()) {
        // Setting the key to 0 marks it as handled. That happens before the question, so Esc goes
        // no further when the answer is No either.
        key = 0;
        if (rix::ui::MessageDlg(rix::ui::maintenance::CancelQuestion, rix::ui::MsgType::Warning,
                                rix::ui::Buttons::YesNo) == rix::ui::Button::Yes)
            AnnulerenBitBtnClick();
        return;
    }
    // Applies only in windows that have set debiteurVeld_; elsewhere F2 goes on to the base form.
    if (key == Qt::Key_F2 && debiteurVeld_ &&
        (sender == debiteurVeld_ || focusWidget() == debiteurVeld_)) {
        key = 0;
        debiteurZoeken();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        // Enter acts as Tab inside the header panels only. In the line window, and on the buttons
        // outside the panels, it falls through to the base form.
        for (QWidget* p : kopPanelen_)
            if (p->isAncestorOf(focus)) {
                key = 0;
                focusNextChild();
                return;
            }
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

// Closing is never refused: an edit in progress is first ended through opslagAnnuleren.
bool TOrderInvoerForm::FormCloseQuery()
{
    if (bewerken())
        opslagAnnuleren();
    return true;
}
