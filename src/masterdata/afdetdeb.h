#pragma once
// "Mailing voor Debiteuren": picks a set of debtors, writes their addresses to SELECTIE.TXT
// and opens a letter for the word processor to merge. The creditor window is the same with
// another Relatiesoort (afdetcred.h).
#include "masterdata/afdetdeb_regels.h"
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QLabel;

// The window both mailing screens are made of.
class TAfdrukkenEtiketForm : public rix::ui::Form
{
    Q_OBJECT
public:
    TAfdrukkenEtiketForm(rix::masterdata::Relatiesoort soort, QWidget* parent = nullptr);

    void SelectieOpComboBoxChange();
    void ErbijBitBtnClick();
    void ErafBitBtnClick();
    void SelectDocumentBitBtnClick();
    void ExportBitBtnClick();
    void SelectedEditClick();

    const rix::masterdata::Selectielijst& Selectie() const { return selectie_; }
    QString Brief() const { return brief_; }
    int CompacteHoogte() const { return compact_; }

    QComboBox* SelectieOpComboBox;
    QLineEdit* OmschrijvingEdit;
    QLineEdit* VanEdit;
    QLineEdit* TotEdit;
    QPushButton* ErbijBitBtn;
    QPushButton* ErafBitBtn;
    QPushButton* SelectDocumentBitBtn;
    QPushButton* ExportBitBtn;
    QPushButton* AfsluitenBitBtn;
    QProgressBar* ProgressBar;
    QLineEdit* SelectedEdit;
    QListWidget* SelectieListBox;

private:
    void pasToe(bool erbij);
    void toonSelectie();
    rix::masterdata::Relatiesoort soort_;
    rix::masterdata::Selectielijst selectie_;
    QString brief_;
    int compact_;
};

class TAfdrukkenEtiketDebForm : public TAfdrukkenEtiketForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenEtiketDebForm(QWidget* parent = nullptr);
};

extern TAfdrukkenEtiketDebForm* AfdrukkenEtiketDebForm;
