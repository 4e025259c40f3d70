/*
 * Collects the choices for a run of creditor payments and starts it. Typing a journal code looks
 * up its description at once, and a filled description is the sign that the code is valid.
 * Uitvoeren has the raw texts checked by ControleerBetaalInvoer, takes one copy of the choices
 * with Selectie, fills the proposal in the database and then opens TAanmBestCredForm2 on it. The
 * form is hidden meanwhile; it closes after the review, or comes back with its input if the
 * preparation throws.
 */
#include "followup/aanmbestcred.h"

#include "data/hoofddm.h"
#include "dialogs/seldatum_regels.h"
#include "dialogs/zknalg.h"
#include "followup/aanmbestcred2.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TAanmBestCredForm* AanmBestCredForm = nullptr;

using namespace rix::followup;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{

// Hoofddatamodule and its database must exist before the first call, as both are dereferenced
// unchecked.
rix::db::Database& db()
{
    return *Hoofddatamodule->RixDatabase;
}

} // namespace

TAanmBestCredForm::TAanmBestCredForm(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("AanmBestCredForm"));
    setWindowTitle(QStringLiteral("Aanmaken betalingsopdrachten crediteuren"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto edit = [this](const char* naam, bool alleenLezen = false) {
        auto* e = new QLineEdit(this);
        // The object names are lookup keys as well: UitvoerenBitBtnClick finds the field to focus
        // by the name in the error, so renaming one here breaks that.
        e->setObjectName(QString::fromLatin1(naam));
        e->setReadOnly(alleenLezen);
        return e;
    };
    auto datum = [this](const char* naam) {
        auto* e = new rix::ui::DateEdit(this);
        e->setObjectName(QString::fromLatin1(naam));
        return e;
    };
    auto speed = [this](const char* naam) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setText(QStringLiteral("..."));
        return b;
    };
    PeildatumEdit = datum("PeildatumEdit");
    DgbBankEdit = edit("DgbBankEdit");
    DgbBankOmsEdit = edit("DgbBankOmsEdit", true);
    SoortEdit = edit("SoortEdit", true);
    BankrekeningEdit = edit("BankrekeningEdit", true);
    ZoekBankSpeedButton = speed("ZoekBankSpeedButton");
    DgbInkoopEdit = edit("DgbInkoopEdit");
    DgbInkoopOmsEdit = edit("DgbInkoopOmsEdit", true);
    ZoekInkoopSpeedButton = speed("ZoekInkoopSpeedButton");
    MaxBedragEdit = edit("MaxBedragEdit");
    rix::ui::setKeyFilter(MaxBedragEdit, rix::ui::KeyFilter::Amount);
    AutomatischCheckBox = new QCheckBox(QStringLiteral("Alleen cred. welke autom. betalen"), this);
    AutomatischCheckBox->setObjectName(QStringLiteral("AutomatischCheckBox"));
    VervaldatumNegerenCheckBox = new QCheckBox(QStringLiteral("Vervaldatum negeren"), this);
    VervaldatumNegerenCheckBox->setObjectName(QStringLiteral("VervaldatumNegerenCheckBox"));
    VervaldatumVanafEdit = datum("VervaldatumVanafEdit");
    VervaldatumTmEdit = datum("VervaldatumTmEdit");
    AllesRadioButton = new QRadioButton(QStringLiteral("Alles"), this);
    AllesRadioButton->setObjectName(QStringLiteral("AllesRadioButton"));
    SelektiefRadioButton = new QRadioButton(QStringLiteral("Selektief"), this);
    SelektiefRadioButton->setObjectName(QStringLiteral("SelektiefRadioButton"));
    VanCrediteurEdit = edit("VanCrediteurEdit");
    TotCrediteurEdit = edit("TotCrediteurEdit");
    ZoekVanCredSpeedButton = speed("ZoekVanCredSpeedButton");
    ZoekTotCredSpeedButton = speed("ZoekTotCredSpeedButton");
    // The filter lets a dot through, but a journal code such as "1.2" fails toInt and so finds no
    // journal.
    for (QLineEdit* e : {DgbBankEdit, DgbInkoopEdit, VanCrediteurEdit, TotCrediteurEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);
    // Nine characters hold at most 999999999, well within the toLongLong in Selectie.
    for (QLineEdit* e : {VanCrediteurEdit, TotCrediteurEdit})
        e->setMaxLength(9);
    UitvoerenBitBtn = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    UitvoerenBitBtn->setObjectName(QStringLiteral("UitvoerenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));

    // The row has no parent yet; the layout it is added to takes ownership of it.
    auto rij = [this](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        return h;
    };
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Peildatum"), PeildatumEdit);
    f->addRow(QStringLiteral("Dagboekkode bankboek"),
              rij({DgbBankEdit, ZoekBankSpeedButton, DgbBankOmsEdit}));
    f->addRow(QStringLiteral("Soort"), SoortEdit);
    f->addRow(QStringLiteral("Bankrekening"), BankrekeningEdit);
    f->addRow(QStringLiteral("Dagboekkode inkoopboek"),
              rij({DgbInkoopEdit, ZoekInkoopSpeedButton, DgbInkoopOmsEdit}));
    f->addRow(QStringLiteral("Maximum bedrag "), MaxBedragEdit);
    f->addRow(AutomatischCheckBox);
    f->addRow(VervaldatumNegerenCheckBox);
    f->addRow(QStringLiteral("Vervaldatum vanaf"), VervaldatumVanafEdit);
    f->addRow(QStringLiteral("Vervaldatum t/m"), VervaldatumTmEdit);
    f->addRow(rij({AllesRadioButton, SelektiefRadioButton}));
    auto* tm = new QLabel(QStringLiteral("T / M"), this);
    f->addRow(rij(
        {VanCrediteurEdit, ZoekVanCredSpeedButton, tm, TotCrediteurEdit, ZoekTotCredSpeedButton}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(f);
    layout->addLayout(rij({UitvoerenBitBtn, AfsluitenBitBtn}));

    // textChanged also fires on setText, so a code filled in by ZoekDagboek gets its description
    // the same way as a typed one.
    connect(DgbBankEdit, &QLineEdit::textChanged, this, [this] { DgbBankEditChange(); });
    connect(DgbInkoopEdit, &QLineEdit::textChanged, this, [this] { DgbInkoopEditChange(); });
    connect(DgbBankEdit, &QLineEdit::editingFinished, this,
            [this] { DagboekExit(DgbBankEdit, DgbBankOmsEdit); });
    connect(DgbInkoopEdit, &QLineEdit::editingFinished, this,
            [this] { DagboekExit(DgbInkoopEdit, DgbInkoopOmsEdit); });
    connect(ZoekBankSpeedButton, &QToolButton::clicked, this, [this] { ZoekDagboek(true); });
    connect(ZoekInkoopSpeedButton, &QToolButton::clicked, this, [this] { ZoekDagboek(false); });
    connect(ZoekVanCredSpeedButton, &QToolButton::clicked, this,
            [this] { ZoekCrediteur(VanCrediteurEdit); });
    connect(ZoekTotCredSpeedButton, &QToolButton::clicked, this,
            [this] { ZoekCrediteur(TotCrediteurEdit); });
    connect(VervaldatumNegerenCheckBox, &QCheckBox::clicked, this,
            [this] { VervaldatumNegerenCheckBoxClick(); });
    // Listening to one button is enough: both radio buttons share this parent and exclude each
    // other, so choosing Alles switches Selektief off and fires this too.
    connect(SelektiefRadioButton, &QRadioButton::toggled, this, [this] { SelektiefClick(); });
    connect(UitvoerenBitBtn, &QPushButton::clicked, this, [this] { UitvoerenBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });

    for (rix::ui::DateEdit* e : {PeildatumEdit, VervaldatumVanafEdit, VervaldatumTmEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { DatumExit(e); });
    // The line edits have no double-click signal, so eventFilter picks it up for both journal
    // fields.
    DgbBankEdit->installEventFilter(this);
    DgbInkoopEdit->installEventFilter(this);
    AllesRadioButton->setChecked(true);
    // Checking Alles leaves Selektief off as it was, so toggled does not fire, and the check box
    // handler only follows a user's click. Both are therefore called once by hand to set the
    // starting state.
    SelektiefClick();
    VervaldatumNegerenCheckBoxClick();
}

void TAanmBestCredForm::DgbBankEditChange()
{
    // Clearing comes first so that each early return leaves the fields empty. When code 12 is
    // changed to 123 and no such bank journal exists, the details of 12 do not stay behind.
    DgbBankOmsEdit->clear();
    SoortEdit->clear();
    BankrekeningEdit->clear();
    bool ok = false;
    const int kode = DgbBankEdit->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // The type is part of the condition, so the code of another kind of journal finds nothing and
    // counts as invalid.
    rix::db::Query q(&db(), QStringLiteral("SELECT Omschrijving AS oms, TelSoort AS soort, "
                                           "TelRek AS rek FROM dagbkn WHERE Kode = :Kode AND "
                                           "Dagboektype = 'Telebankieren'"));
    q.ParamByName(QStringLiteral("Kode"))->SetAsInteger(kode);
    q.Open();
    if (q.Eof())
        return;
    DgbBankOmsEdit->setText(q.FieldByName(QStringLiteral("oms"))->AsString());
    SoortEdit->setText(q.FieldByName(QStringLiteral("soort"))->AsString());
    BankrekeningEdit->setText(q.FieldByName(QStringLiteral("rek"))->AsString());
}

void TAanmBestCredForm::DgbInkoopEditChange()
{
    bool ok = false;
    const int kode = DgbInkoopEdit->text().trimmed().toInt(&ok);
    // A text that is no number empties the description without a query.
    DgbInkoopOmsEdit->setText(
        ok ? db().SelectValue(QStringLiteral("SELECT Omschrijving FROM dagbkn WHERE Kode = ? AND "
                                             "Dagboektype = 'Inkoop'"),
                              {kode})
                 .toString()
           : QString());
}

void TAanmBestCredForm::DatumExit(rix::ui::DateEdit* edit)
{
    // A text that is no date goes back to the empty field.
    if (edit->isEmptyMask() || edit->date())
        return;
    // The message quotes the refused text, so it has to be built before the field is cleared.
    MessageDlg(rix::dialogs::DatumWeigering(edit->text()), MsgType::Error);
    edit->clearDate();
}

bool TAanmBestCredForm::DagboekExit(QLineEdit* kode, QLineEdit* omschrijving)
{
    // An empty code passes, so the user can leave the field blank. Otherwise the description
    // decides, which the change handlers have already brought up to date. The signal connections
    // ignore the returned value.
    if (kode->text().trimmed().isEmpty() || !omschrijving->text().isEmpty())
        return true;
    MessageDlg(QStringLiteral("Vul een geldig dagboekkode in!"), MsgType::Warning);
    kode->setFocus();
    return false;
}

void TAanmBestCredForm::ZoekDagboek(bool bank, bool alle)
{
    // bank decides which field receives the code, while alle takes precedence in choosing the
    // list.
    QLineEdit* edit = bank ? DgbBankEdit : DgbInkoopEdit;
    const QString sql =
        alle ? QStringLiteral("Select Kode , Omschrijving From dagbkn.DB")
        : bank
            ? QStringLiteral(
                  "Select Kode , Omschrijving From dagbkn.DB where Dagboektype = 'Telebankieren'")
            : QStringLiteral(
                  "SELECT Kode, Omschrijving FROM dagbkn.DB WHERE (Dagboektype = 'Inkoop')");
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken dagboeken"), QStringLiteral("Rix"), sql, {},
              ZoekVelden{QStringLiteral("kode"), QStringLiteral("Omschrijving")},
              QStringLiteral("Kode"), edit->text(), ZoekVelden{QString(), QString()}, {80, 250},
              false, result);
    // An empty result means nothing was chosen and leaves the typed code alone.
    if (!result.isEmpty())
        edit->setText(result);
}

void TAanmBestCredForm::ZoekCrediteur(QLineEdit* edit)
{
    // Each search makes its own dialog. The result is read before deleteLater; without that call
    // the dialogs would pile up as children until this form is destroyed.
    auto* z = new TZoekencrediteurenform(this);
    z->exec();
    if (z->Geselecteerd)
        edit->setText(QString::number(z->Crediteurnummer));
    z->deleteLater();
}

void TAanmBestCredForm::VervaldatumNegerenCheckBoxClick()
{
    const bool negeren = VervaldatumNegerenCheckBox->isChecked();
    // The dates are cleared both ways: ticking the box drops what was entered, and unticking
    // brings back only the reference date, as today, with the due dates empty.
    for (rix::ui::DateEdit* e : {PeildatumEdit, VervaldatumVanafEdit, VervaldatumTmEdit}) {
        e->setEnabled(!negeren);
        e->clearDate();
    }
    if (!negeren)
        PeildatumEdit->setDate(rix::sys::Clock::today());
}

void TAanmBestCredForm::SelektiefClick()
{
    const bool s = SelektiefRadioButton->isChecked();
    // The list type is spelled out because line edits and tool buttons only share QWidget as a
    // base. Disabled fields keep their text, so switching back to Selektief shows the earlier
    // range.
    for (QWidget* w : std::initializer_list<QWidget*>{
             VanCrediteurEdit, TotCrediteurEdit, ZoekVanCredSpeedButton, ZoekTotCredSpeedButton})
        w->setEnabled(s);
}

// Converts without checking: an unreadable amount becomes zero, a missing date an invalid QDate,
// and an empty or non-numeric code 0. Call it after ControleerBetaalInvoer has accepted the input.
BetaalSelectie TAanmBestCredForm::Selectie() const
{
    BetaalSelectie s;
    s.maximum = rix::sys::parseAmount(MaxBedragEdit->text()).value_or(rix::sys::Money());
    s.alleenAutomatisch = AutomatischCheckBox->isChecked();
    s.vervaldatumNegeren = VervaldatumNegerenCheckBox->isChecked();
    s.peildatum = PeildatumEdit->date().value_or(QDate());
    s.vervaldatumVanaf = VervaldatumVanafEdit->date().value_or(QDate());
    s.vervaldatumTm = VervaldatumTmEdit->date().value_or(QDate());
    s.selektief = SelektiefRadioButton->isChecked();
    // The range is copied even when Alles is chosen, so a reader must look at selektief before
    // using it.
    s.vanCrediteur = VanCrediteurEdit->text().trimmed().toLongLong();
    s.totCrediteur = TotCrediteurEdit->text().trimmed().toLongLong();
    s.dagboekBank = DgbBankEdit->text().trimmed().toInt();
    s.dagboekBankOms = DgbBankOmsEdit->text();
    s.dagboekInkoop = DgbInkoopEdit->text().trimmed().toInt();
    s.dagboekInkoopOms = DgbInkoopOmsEdit->text();
    return s;
}

void TAanmBestCredForm::UitvoerenBitBtnClick()
{
    // The check gets the texts as typed, since after conversion an empty field and a 0 would look
    // the same.
    const BetaalInvoer invoer{SelektiefRadioButton->isChecked(),
                              VanCrediteurEdit->text(),
                              TotCrediteurEdit->text(),
                              PeildatumEdit->text(),
                              VervaldatumVanafEdit->text(),
                              VervaldatumTmEdit->text(),
                              VervaldatumNegerenCheckBox->isChecked(),
                              DgbBankEdit->text(),
                              DgbInkoopEdit->text()};
    if (const auto fout = ControleerBetaalInvoer(invoer)) {
        MessageDlg(fout->melding, MsgType::Warning);
        // veld holds an object name; if no widget has it, the message is shown but the focus stays
        // where it was.
        if (auto* w = findChild<QWidget*>(fout->veld))
            w->setFocus();
        return;
    }
    UitvoerenBitBtn->setEnabled(false);
    // One copy serves both the proposal and the review form, so the two work from the same
    // choices.
    const BetaalSelectie selectie = Selectie();
    hide();
    TAanmBestCredForm2* review = nullptr;
    try {
        // The object lives only inside the try block, so it is gone before an error message or the
        // review appears.
        rix::ui::HourGlass wacht;
        // The proposal is filled first; if that throws, no review form is made.
        VulBetaalVoorstel(db(), selectie);
        review = new TAanmBestCredForm2(selectie, this);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()) +
                       QStringLiteral("\rOnbekende fout!\rProcedure wordt afgebroken!!"),
                   MsgType::Error);
        // Back to the selection, with what was entered.
        UitvoerenBitBtn->setEnabled(true);
        show();
        return;
    }
    // exec returns when the review is closed. The review form is a child of this form and is
    // destroyed with it at the latest.
    review->exec();
    UitvoerenBitBtn->setEnabled(true);
    // This comes last because the close action is Free, after which the form must not be used.
    close();
}

bool TAanmBestCredForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click searches too; on the purchase journal among every journal.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == DgbBankEdit || watched == DgbInkoopEdit)) {
        // The bank field gives (true, false) and the purchase field (false, true).
        ZoekDagboek(watched == DgbBankEdit, watched == DgbInkoopEdit);
        // Returning true stops the event here, so the edit does not select a word on the double
        // click.
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TAanmBestCredForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    // Other keys pass through unchanged; a handled F2 is set to 0 so that it is not processed
    // further.
    if (key != Qt::Key_F2)
        return;
    if (sender == DgbBankEdit || sender == DgbInkoopEdit) {
        key = 0;
        // alle is not passed, so F2 on the purchase field lists purchase journals only, unlike the
        // double click.
        ZoekDagboek(sender == DgbBankEdit);
    } else if (sender == VanCrediteurEdit || sender == TotCrediteurEdit) {
        key = 0;
        ZoekCrediteur(static_cast<QLineEdit*>(sender));
    }
}
