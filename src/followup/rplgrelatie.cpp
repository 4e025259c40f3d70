/*
 * Builds the shared window for consulting one debtor or creditor and runs its search; derived
 * forms supply the columns, the filter, the total and the print. A change of the number closes the
 * list and, unless the number is empty, reads the relation's data. The search then asks Narrow for
 * the filter, opens or refreshes the list and shows Totaal. The two constructor flags decide the
 * table, the fields on the form and whether the dates exist. A derived constructor has to call
 * ZetKolommen with fields that belong to the table chosen here.
 */
#include "followup/rplgrelatie.h"

#include "data/hoofddm.h"
#include "dialogs/selectieframe.h"
#include "masterdata/masterdata.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"

#include <QBoxLayout>
#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace rix::followup;

// Narrow, Totaal and PrintBitBtnClick are pure virtual, so the constructor may connect them but
// not call them: the derived part does not exist yet.
TRaadplegenRelatieForm::TRaadplegenRelatieForm(bool crediteuren, bool historie, QWidget* parent)
    : rix::ui::Form(parent), crediteuren_(crediteuren), historie_(historie)
{
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    auto* panel = new QGridLayout;
    hoofd->addLayout(panel);

    NummerEdit = new QLineEdit(this);
    NummerEdit->setObjectName(crediteuren ? QStringLiteral("CrednrEdit")
                                          : QStringLiteral("DebnrEdit"));
    if (!crediteuren)
        NummerEdit->setMaxLength(8);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    panel->addWidget(
        new QLabel(crediteuren ? QStringLiteral("Crednr") : QStringLiteral("Debnr"), this), 0, 0);
    panel->addWidget(NummerEdit, 0, 1);
    panel->addWidget(SpeedButton2, 0, 2);

    auto alleenLezen = [this](const char* naam) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(naam));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // The open-item form hides this edit but still needs it: NummerEditChange fills it, and the
    // search, the filter and Kop read the number from it.
    RelatieNummerEdit = alleenLezen("RelatieNummerEdit");
    if (historie)
        panel->addWidget(RelatieNummerEdit, 0, 3);
    else
        RelatieNummerEdit->hide();
    NaamEdit = alleenLezen("NaamEdit");
    AdresEdit = alleenLezen("AdresEdit");
    WoonplaatsEdit = alleenLezen("WoonplaatsEdit");
    TelefoonEdit = alleenLezen("TelefoonEdit");
    KredietlimietEdit = alleenLezen("KredietlimietEdit");
    KontaktEdit = alleenLezen("KontaktEdit");
    // The null pointer makes the layout loop below skip the field, and NummerEditChange tests for
    // it as well.
    VertegenwoordigerEdit = crediteuren ? nullptr : alleenLezen("VertegenwoordigerEdit");
    const std::pair<const char*, QLineEdit*> velden[] = {
        {"Naam", NaamEdit},
        {"Adres", AdresEdit},
        {"Woonplaats", WoonplaatsEdit},
        {"Telefoon", TelefoonEdit},
        {"Kredietlimiet", KredietlimietEdit},
        {"Kontakt persoon", KontaktEdit},
        {"Vertegenwoordiger", VertegenwoordigerEdit}};
    // Counts the fields placed, not the array entries. The first four go left in rows 1 to 4, the
    // others start again at row 1 in column 3: Kredietlimiet has rij 5 and so lands in row 1,
    // column 3. Row 5 stays free for the two dates.
    int rij = 1;
    for (const auto& [label, veld] : velden) {
        if (!veld)
            continue;
        const int kolom = rij <= 4 ? 0 : 3;
        const int r = rij <= 4 ? rij : rij - 4;
        panel->addWidget(new QLabel(QString::fromUtf8(label), this), r, kolom);
        panel->addWidget(veld, r, kolom + 1, 1, 2);
        ++rij;
    }
    if (historie) {
        DatumVelden = new rix::dialogs::DatumVeldGedrag(this);
        VanafDatumEdit = new rix::ui::DateEdit(this);
        VanafDatumEdit->setObjectName(QStringLiteral("VanafDatumEdit"));
        TotenmetDatum = new rix::ui::DateEdit(this);
        TotenmetDatum->setObjectName(QStringLiteral("TotenmetDatum"));
        for (rix::ui::DateEdit* d : {VanafDatumEdit, TotenmetDatum}) {
            DatumVelden->voegToe(d, rix::dialogs::OngeldigeDatum::LeegMaken);
            rix::ui::setKeyFilter(d, rix::ui::KeyFilter::DigitsAndDot);
        }
        panel->addWidget(new QLabel(QStringLiteral("Vanaf datum"), this), 5, 0);
        panel->addWidget(VanafDatumEdit, 5, 1);
        panel->addWidget(new QLabel(QStringLiteral("Tot en met datum"), this), 5, 3);
        panel->addWidget(TotenmetDatum, 5, 4);
    }

    // The table goes with a field prefix that the derived forms and the filters build their names
    // from: CredHist with Hc, DebHist with Hd, Credop with Cm and Debop with Dm.
    const QString tabel =
        historie ? (crediteuren ? QStringLiteral("CredHist") : QStringLiteral("DebHist"))
                 : (crediteuren ? QStringLiteral("Credop") : QStringLiteral("Debop"));
    Lijst = new rix::db::Table(Hoofddatamodule->RixDatabase, tabel, this);
    Lijst->SetRecordLocks(false);
    Lijst->SetName(QStringLiteral("Lijst"));
    LijstDS = new rix::ui::DataSource(Lijst, this);
    DBGrid = new rix::ui::DBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSource(LijstDS);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    hoofd->addWidget(DBGrid, 1);

    auto* onder = new QHBoxLayout;
    zoekBitBtn = rix::ui::button(this, "zoekBitBtn", QStringLiteral("&OK"));
    PrintBitBtn = rix::ui::button(this, "PrintBitBtn", QStringLiteral("&Print"));
    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"));
    for (QPushButton* b : {zoekBitBtn, PrintBitBtn, AfsluitenBitBtn})
        onder->addWidget(b);
    onder->addStretch();
    onder->addWidget(new QLabel(QStringLiteral("Totaalbedrag"), this));
    TotaalEdit = alleenLezen("TotaalEdit");
    TotaalEdit->setAlignment(Qt::AlignRight);
    TotaalEdit->setText(QStringLiteral("0,00"));
    onder->addWidget(TotaalEdit);
    hoofd->addLayout(onder);

    // The handler is a pointer to member, and calling it still dispatches virtually, so the base's
    // PrintBitBtnClick connected below ends in the derived form's print.
    auto klik = [this](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, [this, b, handler] {
            rix::ui::guarded(b, [this, handler] { (this->*handler)(); });
        });
    };
    klik(zoekBitBtn, &TRaadplegenRelatieForm::zoekBitBtnClick);
    klik(PrintBitBtn, &TRaadplegenRelatieForm::PrintBitBtnClick);
    klik(SpeedButton2, &TRaadplegenRelatieForm::SpeedButton2Click);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });
    // Fires for a setText from the relation search too, so a chosen number takes the same path as
    // a typed one. A handler that a derived constructor connects to this signal runs after this
    // one.
    connect(NummerEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(NummerEdit, [this] { NummerEditChange(); }); });
    resize(900, 520);
    NummerEdit->setFocus();
}

TRaadplegenRelatieForm::~TRaadplegenRelatieForm() = default;

void TRaadplegenRelatieForm::NummerEditChange()
{
    // Closed before anything else, so that rows of the previous number do not stand beside the new
    // relation.
    Lijst->Close();
    TotaalEdit->setText(QStringLiteral("0"));
    const QString getypt = NummerEdit->text();
    // An emptied number leaves no relation to search.
    RelatieNummerEdit->setText(getypt);
    if (getypt.isEmpty())
        return;
    // Runs at each keystroke: typing 123 looks up 1, 12 and 123. A number that finds nothing
    // overwrites relatie_ and the edits too, so the previous relation does not stay on the form.
    relatie_ = LeesRelatie(*Hoofddatamodule->RixDatabase, crediteuren_, getypt);
    NaamEdit->setText(relatie_.naam);
    AdresEdit->setText(relatie_.adres);
    WoonplaatsEdit->setText(relatie_.woonplaats);
    TelefoonEdit->setText(relatie_.telefoon);
    KredietlimietEdit->setText(relatie_.kredietlimiet);
    KontaktEdit->setText(relatie_.kontakt);
    if (VertegenwoordigerEdit)
        VertegenwoordigerEdit->setText(relatie_.vertegenwoordiger);
}

void TRaadplegenRelatieForm::zoekBitBtnClick()
{
    // Without a number Narrow is not called. When Narrow returns false, the list and the total
    // stay as they were.
    if (RelatieNummerEdit->text().isEmpty() || !Narrow())
        return;
    Lijst->SetFiltered(true);
    if (Lijst->Active())
        Lijst->Refresh();
    else
        Lijst->Open();
    // Totaal walks the rows, so it has to follow the open or refresh with the new filter.
    TotaalEdit->setText(rix::dialogs::BedragTekst(Totaal()));
    DBGrid->setFocus();
}

void TRaadplegenRelatieForm::SpeedButton2Click()
{
    if (crediteuren_) {
        auto* zoek = rix::ui::createForm(Zoekencrediteurenform, this);
        zoek->exec();
        if (zoek->Geselecteerd)
            NummerEdit->setText(QString::number(zoek->Crediteurnummer));
    } else {
        auto* zoek = rix::ui::createForm(ZoekenDebiteurenForm, this);
        zoek->exec();
        if (zoek->Geselecteerd)
            NummerEdit->setText(QString::number(zoek->Debiteurnummer));
    }
    // A cancelled search changes no text, and choosing the number already shown fires no
    // textChanged. Closing here makes the list end up closed in those cases too.
    Lijst->Close();
    TotaalEdit->setText(QStringLiteral("0"));
}

void TRaadplegenRelatieForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Handled keys end here: key is set to 0 and the base handler is not called. F2 outside the
    // number edit goes on to the base.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        zoekBitBtnClick();
        return;
    }
    if (key == Qt::Key_F2 && sender == NummerEdit) {
        key = 0;
        SpeedButton2Click();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

void TRaadplegenRelatieForm::FormClose(rix::ui::CloseAction& action)
{
    Lijst->SetFiltered(false);
    Lijst->SetFilter({});
    Lijst->Close();
    action = rix::ui::CloseAction::Free;
}

void TRaadplegenRelatieForm::ZetKolommen(QList<rix::ui::Column> kolommen,
                                         const QStringList& bedragen, const QList<int>& geel)
{
    // Runs at each open, when the constructor's list of names is long gone, hence the capture by
    // value. The names must be fields of the table or calculated fields added to Lijst.
    Lijst->AfterOpen = [bedragen](rix::db::DataSet& d) {
        for (const QString& veld : bedragen)
            d.FieldByName(veld)->DisplayFormat = QStringLiteral("0.00");
    };
    // Set here for the whole list, so a derived form need not mark its columns itself.
    for (auto& k : kolommen)
        k.ReadOnly = true;
    DBGrid->setColumns(kolommen);
    // geel holds positions in kolommen counted from 0, not field names.
    DBGrid->OnDrawCell = [geel](const rix::ui::GridRow&, int kolom, bool, rix::ui::CellColors& c) {
        if (geel.contains(kolom))
            c.background = QColor(255, 255, 128);
    };
}

RaadpleegKop TRaadplegenRelatieForm::Kop() const
{
    RaadpleegKop k;
    k.nummer = RelatieNummerEdit->text();
    k.relatie = relatie_;
    // The two date edits are created together, so this one test covers both. Without them the
    // dates in the heading keep their default.
    if (VanafDatumEdit) {
        k.vanafDatum = VanafDatumEdit->text();
        k.totenmetDatum = TotenmetDatum->text();
    }
    // Taken as the form shows it, not summed again: a print before any number is typed gets
    // "0,00", one after a change of number gets "0" until the next search.
    k.totaal = TotaalEdit->text();
    return k;
}
