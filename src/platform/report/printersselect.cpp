/*
 * Lets the user choose a printer and a paper bin per report group and writes the choices to the
 * settings store as they are made. FormCreate fills the boxes from the store, FillBins rebuilds a
 * group's bin list from its printer, and WriteBin turns the bin text back into a number. A printer
 * name is stored when its box loses focus or the close button is clicked, a bin as soon as its
 * text changes. The flag filling_ has to be set while code fills the boxes, or their signals would
 * be taken for user input.
 */
#include "platform/report/printersselect.h"

#include "platform/report/printers.h"
#include "platform/sys/settings.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TPrintersSelectForm* PrintersSelectForm = nullptr;

using rix::report::DefaultPrinterText;
using rix::report::printerStoreKey;
using rix::report::reportGroups;
using rix::sys::SettingsStore;

TPrintersSelectForm::TPrintersSelectForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintersSelectForm"));
    setWindowTitle(QStringLiteral("Printers selecteren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* grid = new QGridLayout(this);
    PrinterLabel = new QLabel(QStringLiteral("Printer"), this);
    PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
    PapierinvoerLabel = new QLabel(QStringLiteral("Papierinvoer"), this);
    PapierinvoerLabel->setObjectName(QStringLiteral("PapierinvoerLabel"));
    grid->addWidget(PrinterLabel, 0, 1);
    grid->addWidget(PapierinvoerLabel, 0, 2);
    for (int i = 0; i < GroupCount; ++i) {
        const QString group = reportGroups()[i];
        GroupLabels[i] = new QLabel(rix::report::reportGroupLabels()[i], this);
        GroupLabels[i]->setObjectName(group + QStringLiteral("Label"));
        PrinterComboBoxes[i] = new QComboBox(this);
        PrinterComboBoxes[i]->setObjectName(group);
        // Editable, so that setCurrentText can show a stored printer that is not in the list; a
        // fixed list would leave the selection as it was.
        PrinterComboBoxes[i]->setEditable(true);
        PrinterComboBoxes[i]->setInsertPolicy(QComboBox::NoInsert);
        PrinterComboBoxes[i]->setMinimumWidth(260);
        PrinterComboBoxes[i]->installEventFilter(this);
        BakComboBoxes[i] = new QComboBox(this);
        BakComboBoxes[i]->setObjectName(group + QStringLiteral("Bak"));
        BakComboBoxes[i]->setEditable(true);
        BakComboBoxes[i]->setInsertPolicy(QComboBox::NoInsert);
        BakComboBoxes[i]->setMinimumWidth(180);
        grid->addWidget(GroupLabels[i], i + 1, 0);
        grid->addWidget(PrinterComboBoxes[i], i + 1, 1);
        grid->addWidget(BakComboBoxes[i], i + 1, 2);
        connect(PrinterComboBoxes[i], &QComboBox::currentTextChanged, this, [this, i] {
            if (!filling_)
                PrinterComboBoxChange(i);
        });
        connect(BakComboBoxes[i], &QComboBox::currentTextChanged, this, [this, i] {
            if (!filling_)
                BakComboBoxChange(i);
        });
    }
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    grid->addWidget(AfsluitenBitBtn, GroupCount + 1, 2);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { AfsluitenBitBtnClick(); });

    FormCreate();
}

TPrintersSelectForm::~TPrintersSelectForm()
{
    // Another instance may have taken the global pointer by now; it is cleared only while it still
    // points here.
    if (PrintersSelectForm == this)
        PrintersSelectForm = nullptr;
}

void TPrintersSelectForm::FormCreate()
{
    SettingsStore& store = SettingsStore::instance();
    QStringList printers{DefaultPrinterText, rix::report::PdfFileText};
    printers += rix::report::printerList().printerNames();
    filling_ = true;
    for (int i = 0; i < GroupCount; ++i) {
        const QString group = reportGroups()[i];
        PrinterComboBoxes[i]->clear();
        PrinterComboBoxes[i]->addItems(printers);
        const QString stored = store.readString(printerStoreKey(), group);
        if (!stored.isEmpty()) {
            PrinterComboBoxes[i]->setCurrentText(stored);
        } else {
            PrinterComboBoxes[i]->setCurrentText(DefaultPrinterText);
            store.writeString(printerStoreKey(), group, DefaultPrinterText);
        }
        // Needs the printer text set above and comes before the bin name: FillBins selects the
        // first bin, which the stored name then replaces.
        FillBins(i);
        BakComboBoxes[i]->setCurrentText(
            store.readString(printerStoreKey(), group + QStringLiteral("BakNaam")));
        binChanged_[size_t(i)] = false;
    }
    filling_ = false;
}

// Box and bakTabel_ are rebuilt together, so that position i in the box has its bin number at
// table[i]. The old value of filling_ is put back because FormCreate calls this with the flag set
// and PrinterComboBoxChange with it clear.
void TPrintersSelectForm::FillBins(int group)
{
    const bool wasFilling = filling_;
    filling_ = true;
    QComboBox* box = BakComboBoxes[group];
    box->clear();
    std::vector<int>& table = bakTabel_[size_t(group)];
    table.clear();
    for (const rix::report::PaperBin& bin :
         rix::report::printerList().bins(PrinterComboBoxes[group]->currentText())) {
        box->addItem(bin.name);
        table.push_back(bin.number);
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    filling_ = wasFilling;
}

// Runs on each edit of the text, so a half-typed name is looked up too and may give an empty bin
// list. The printer name is not stored here but in PrinterComboBoxExit. The tested prefix is 19
// characters long; the message does not undo the selection.
void TPrintersSelectForm::PrinterComboBoxChange(int group)
{
    const QString text = PrinterComboBoxes[group]->currentText();
    if (text.left(19) == QStringLiteral("Rendering Subsystem"))
        rix::report::showInformation(QStringLiteral(
            "De door u geselecteerde printer wordt door RIX herkend als een ongeldige printer. "
            "Als u probeert af te drukken op deze printer, zal uw systeem instabiel worden. "
            "Selecteer een andere printer voordat u verdergaat."));
    FillBins(group);
    // The bin list now belongs to the new printer: its selection is the group's bin.
    binChanged_[size_t(group)] = true;
}

void TPrintersSelectForm::PrinterComboBoxExit(int group)
{
    SettingsStore::instance().writeString(printerStoreKey(), reportGroups()[group],
                                          PrinterComboBoxes[group]->currentText());
}

void TPrintersSelectForm::BakComboBoxChange(int group)
{
    binChanged_[size_t(group)] = true;
    WriteBin(group);
}

// A typed "bak= 12" gives bin 12: the prefix is compared in upper case and the rest is trimmed
// before toInt. "BAK=x" and a name that is not in the list give 0. The text is stored untrimmed,
// beside the number.
void TPrintersSelectForm::WriteBin(int group)
{
    QComboBox* box = BakComboBoxes[group];
    const QString text = box->currentText();
    const QString trimmed = text.trimmed();
    int number = 0;
    if (trimmed.left(4).toUpper() == QStringLiteral("BAK=")) {
        bool ok = false;
        number = trimmed.mid(4).trimmed().toInt(&ok);
        if (!ok)
            number = 0;
    } else {
        // With two bins of the same name findText returns the first, so the first one's number is
        // stored.
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        const std::vector<int>& table = bakTabel_[size_t(group)];
        if (index >= 0 && size_t(index) < table.size())
            number = table[size_t(index)];
    }
    SettingsStore& store = SettingsStore::instance();
    const QString name = reportGroups()[group];
    store.writeString(printerStoreKey(), name + QStringLiteral("Bak"), QString::number(number));
    store.writeString(printerStoreKey(), name + QStringLiteral("BakNaam"), text);
}

void TPrintersSelectForm::AfsluitenBitBtnClick()
{
    SettingsStore& store = SettingsStore::instance();
    for (int i = 0; i < GroupCount; ++i) {
        // A printer still being edited when the dialog closes is kept too.
        if (store.readString(printerStoreKey(), reportGroups()[i]) !=
            PrinterComboBoxes[i]->currentText())
            PrinterComboBoxExit(i);
        // Only bins the user changed: a stored bin is never replaced by the list's first.
        if (binChanged_[size_t(i)])
            WriteBin(i);
    }
    accept();
}

// A printer name is stored when its box loses the focus. The event still goes to the base class,
// so the box handles it as usual.
bool TPrintersSelectForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < GroupCount; ++i)
            if (watched == PrinterComboBoxes[i])
                PrinterComboBoxExit(i);
    }
    return QDialog::eventFilter(watched, event);
}
