/*
 * Declares a form that holds its widgets, the mutation table and the data source as public
 * pointers, beside the handlers for its buttons and fields. The two overrides take their key and
 * close action by reference, so an override can change the value its caller sees as well as read
 * it. The types named below are only forward declared, which is enough for pointers; code that
 * uses their members must include the full headers.
 */
#pragma once
// "Raadplegen grootboek mutatie bestand": one account's mutations between two dates on screen,
// their total, stepping from account to account, and the printed list.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DateEdit;
class DataSource;
class DBGrid;
} // namespace rix::ui

namespace rix::dialogs
{
class DatumVeldGedrag;
}

class TRgmbForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TRgmbForm(QWidget* parent = nullptr);
    ~TRgmbForm() override;

    QPushButton* FirstBitBtn;
    QPushButton* VorigeBitBtn;
    QPushButton* VolgendeBitBtn;
    QPushButton* LastBitBtn;
    QLineEdit* RekeningEdit;
    QToolButton* SpeedButton2;
    QLineEdit* OmschrijvingEdit;
    rix::ui::DateEdit* DateEdit;
    rix::ui::DateEdit* TMDateEdit;
    QRadioButton* RadioButton1; // "Alle mutaties"
    QRadioButton* RadioButton2; // "Alleen totaal"
    QPushButton* zoekBitBtn;
    QPushButton* PrintBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBGrid* DBGrid1;
    QLineEdit* TotaalEdit;
    QLabel* ZijdeLabel;
    // The account the selection uses (hidden).
    QLineEdit* RekeningnummerDBEdit;

    rix::db::Table* MutatieTabel;
    rix::ui::DataSource* MutatieDS;

    void FormCreate();
    void RekeningEditChange();
    void zoekBitBtnClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void FirstBitBtnClick();
    void VorigeBitBtnClick();
    void VolgendeBitBtnClick();
    void LastBitBtnClick();
    void SpeedButton2Click();
    void PrintBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    bool KeuzeMogelijk();
    void Navigeer(QPushButton* knop, const QString& rekening, bool focusTerug);
    QWidget* Lijst;
    rix::dialogs::DatumVeldGedrag* DatumVelden;
};

// extern only declares the pointer; exactly one source file has to define it, or the program does
// not link.
extern TRgmbForm* RgmbForm;
